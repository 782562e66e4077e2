#pragma once

#include "library/LibraryDatabase.h"
#include "library/LibrarySnapshot.h"
#include "library/LibraryTiming.h"
#include "records/Song.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <optional>
#include <vector>

// The library's rows in the database: the last library read back for the start-up load, and the
// rows a build changes, written in batches once a burst of changes has settled.
class LibraryStore : public QObject
{
    Q_OBJECT

public:
    LibraryStore(LibraryDatabase &database, const LibraryTiming &timing);

    LibraryDatabase &database() const { return m_database; }

    // The stored library, read and formed on workers so that the UI thread only takes it over;
    // none when the database holds no rows.
    QCoro::Task<std::optional<LibrarySnapshot>> loadSnapshot();
    // Writes every song with its file's present time and size (0 and 0 when the file is gone).
    QCoro::Task<> saveSongs(SongList songs);

    // Queues the song's row; the batch goes out the batch delay after the last call. A failed
    // batch is logged and lost.
    void scheduleUpsert(const SongPtr &song, qint64 mtimeMs, qint64 size);
    QCoro::Task<> flushUpserts();
    std::size_t pendingUpserts() const { return m_pendingUpserts.size(); }
    // Drops the queued rows and stops their batch.
    void dropPending();
    // Stops the batch without writing it; the rows wait for a flush.
    void stop() { m_upsertTimer.stop(); }

private:
    LibraryDatabase &m_database;
    std::vector<DbTrack> m_pendingUpserts;
    QTimer m_upsertTimer;
};
