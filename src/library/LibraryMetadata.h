#pragma once

#include "library/CachedMetadata.h"
#include "library/LibraryDatabase.h"
#include "library/LibraryLists.h"
#include "library/LibraryParts.h"
#include "library/LibraryTiming.h"
#include "library/MetadataCache.h"
#include "library/MetadataReader.h"
#include "library/WindowsAudioBackend.h"
#include "records/Song.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class NativeHostChannel;

// What a build learns of a file and keeps of it: the tags read on a worker, the host's duration,
// the embedded picture handed on, the songs made from them, and the metadata cache that spares an
// unchanged file the read in the next build.
class LibraryMetadata : public QObject
{
    Q_OBJECT

public:
    using EmbeddedArtHandler = LibraryParts::EmbeddedArtHandler;

    // Songs made here go into `lists`. `reader` is shared with the worker threads that read files.
    LibraryMetadata(LibraryLists &lists, const NativeHostChannel &host, std::shared_ptr<const MetadataReader> reader,
                    EmbeddedArtHandler embeddedArtHandler, const LibraryTiming &timing);

    // --- The cache ---

    // Formed from the stored rows the start-up load kept when first asked for: only a build reads
    // it, and at 100 000 songs it holds 23 MB.
    MetadataCache &cache();
    // The cache is to be the stored rows, formed when first asked for.
    void keepRowsForCache(std::vector<DbTrack> rows);
    void clearCache();
    // Replaces the cache with the file's content when the file exists; keeps it otherwise.
    QCoro::Task<> loadCache();
    QCoro::Task<> saveCache();
    // Saves the cache the save delay after the last call.
    void scheduleCacheSave();
    // Stops a scheduled save without running it.
    void stop() { m_cacheSaveTimer.stop(); }

    // --- Reading a file ---

    // The tags of `path`, read on a worker. Throws TagReadError.
    QCoro::Task<MediaTags> retrieveMetadata(QString path);
    // The host's duration in whole milliseconds; 0 for anything but a positive number.
    QCoro::Task<qint64> probeDurationMs(QString path);
    // Hands the tags' picture to the embedded-art handler under the album and its artist.
    QCoro::Task<> registerEmbeddedAlbumArt(std::optional<QString> albumName, MediaTags tags);
    static std::optional<QString> normalizeGenre(const std::optional<QString> &genre);
    // The album name, or the name of the folder holding the file when the name is absent or "".
    static std::optional<QString> deriveAlbumNameFromPath(const QString &path, const std::optional<QString> &albumName);

    // --- Songs ---

    // Appends a song made from the tags to both song lists, with its album and artists; returns it.
    SongPtr addSongFromMetadata(const std::optional<QString> &albumName, qint64 fallbackDurationMs, const QString &path,
                                const std::optional<QString> &genre, const MediaTags &tags);
    // A new song from the tags that keeps the old song's path, ids and artwork; changes no list.
    static SongPtr updateSongFromMetadata(const Song &existing, const std::optional<QString> &albumName,
                                          qint64 fallbackDurationMs, const std::optional<QString> &genre,
                                          const MediaTags &tags);
    // Appends the entry's song to both song lists, with its album and artists.
    void addSongFromCached(const _CachedMetadata &entry);

private:
    LibraryLists &m_lists;
    MetadataCache m_cache;
    std::vector<DbTrack> m_rowsForCache; // until the cache is first asked for
    QTimer m_cacheSaveTimer;
    WindowsAudioBackend m_audioBackend;
    std::shared_ptr<const MetadataReader> m_reader;
    EmbeddedArtHandler m_embeddedArtHandler;
};
