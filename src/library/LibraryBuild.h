#pragma once

#include "library/LibraryFolders.h"
#include "library/LibraryLists.h"
#include "library/LibraryMetadata.h"
#include "library/LibraryParts.h"
#include "library/LibraryStore.h"
#include "library/LibraryTiming.h"
#include "library/ScanQueue.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>

class QTimer;

// One walk of the library's folders that brings the lists up to date with the files: tags read
// for new and changed files, the metadata cache for the others, the rows written, and the songs
// whose files are gone dropped (those under a root that cannot be reached stay). It counts what
// it finds and reads as it goes.
class LibraryBuild : public QObject
{
    Q_OBJECT

public:
    LibraryBuild(LibraryLists &lists, LibraryMetadata &metadata, LibraryStore &store, const LibraryFolders &folders,
                 const LibraryTiming &timing, LibraryParts::ArtworkPasses artworkPasses);

    qint64 foundFolders() const { return m_foundFolders; }
    qint64 foundFiles() const { return m_foundFiles; }
    qint64 scannedFiles() const { return m_scannedFiles; }
    // Zeroes the counts for a build about to begin.
    void resetCounts();

    // Leaves the lists rebuilt and in display order; with nothing found (an unreadable drive, say)
    // the songs, the cache and the rows stay. A changed-only build keeps unchanged songs as they
    // are; `forceMetadata` reads every file's tags. May throw.
    QCoro::Task<> run(bool changedOnly, bool forceMetadata);
    // Stops the progress notifications, which a failed build may have left running.
    void stopProgress();

Q_SIGNALS:
    // Every progress interval while files are walked and read.
    void progressed();

private:
    struct Run;

    QCoro::Task<> walkRoots(std::shared_ptr<Run> run);
    QCoro::Task<> scanFile(std::shared_ptr<Run> run, QString path);
    QCoro::Task<> addSongFromCache(QString path, _CachedMetadata cached);
    // The songs under roots the build could not reach, put back from the metadata cache when the
    // build started empty; answers their paths, which the build keeps with their rows.
    QSet<QString> keepSongsOfUnreachableRoots(const QStringList &roots);
    // Artist images, then album artwork, for the lists as they are now.
    void startArtworkPasses();

    LibraryLists &m_lists;
    LibraryMetadata &m_metadata;
    LibraryStore &m_store;
    const LibraryFolders &m_folders;
    const LibraryTiming &m_timing;
    LibraryParts::ArtworkPasses m_artworkPasses;
    qint64 m_foundFolders = 0;
    qint64 m_foundFiles = 0;
    qint64 m_scannedFiles = 0;
    ScanQueue m_scanQueue;
    QTimer *m_progressTimer;
};
