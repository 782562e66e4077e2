/*
 * Reads the stored library back for start-up and writes song rows through the database, either a
 * whole list at once or as batches from a queue. Queued rows collect in one vector while a
 * single-shot timer runs, and its timeout flushes them. Dropping or stopping the timer affects
 * only what is still queued, since a flush takes its rows out of the queue before it writes.
 */
#include "library/LibraryStore.h"

#include "core/ErrorLines.h"
#include "core/FileStatus.h"
#include "core/TaskGuard.h"

#include <QCoroFuture>
#include <QDebug>
#include <QtConcurrent>

#include <memory>

LibraryStore::LibraryStore(LibraryDatabase &database, const LibraryTiming &timing)
    : m_database(database)
{
    m_upsertTimer.setSingleShot(true);
    m_upsertTimer.setInterval(timing.databaseBatchDelay);
    connect(&m_upsertTimer, &QTimer::timeout, this, [this] {
        // The store comes in as a parameter and not as a capture: a coroutine keeps its parameters
        // in its own frame, while captures would die with this temporary lambda at the first
        // suspension.
        spawnGuarded([](LibraryStore *store) -> QCoro::Task<> {
            try {
                auto flushing = store->flushUpserts();
                co_await flushing;
            } catch (const std::exception &error) {
                qCWarning(lumetraErrors).noquote() << QStringLiteral("DB upsert failed: ") + QString::fromUtf8(error.what());
            }
        }(this));
    });
}

QCoro::Task<std::optional<LibrarySnapshot>> LibraryStore::loadSnapshot()
{
    // Both statements queue at once, so that the rows are read and formed on workers while the UI
    // thread makes the first screen.
    auto counting = m_database.countTracks();
    auto forming = m_database.loadAllTracks().then(QtFuture::Launch::Async, [](std::vector<DbTrack> rows) {
        // Through a pointer: a future hands out copies of its result.
        return std::make_shared<LibrarySnapshot>(LibrarySnapshot::of(std::move(rows)));
    });
    const qint64 rows = co_await counting;
    // With no rows the forming future is left unawaited and its result is discarded.
    if (rows <= 0)
        co_return std::nullopt;
    const std::shared_ptr<LibrarySnapshot> snapshot = co_await forming;
    co_return std::move(*snapshot);
}

QCoro::Task<> LibraryStore::saveSongs(SongList songs)
{
    if (songs.empty())
        co_return;
    QStringList paths;
    paths.reserve(static_cast<qsizetype>(songs.size()));
    for (const SongPtr &song : songs)
        paths.append(song->path);
    // Reading file status can block, so it runs on a worker with its own copy of the paths. The
    // statuses keep the order of the songs, which lets the loop below pair them by index.
    auto statting = QtConcurrent::run([paths] {
        std::vector<FileStatus> statuses;
        statuses.reserve(static_cast<std::size_t>(paths.size()));
        for (const QString &path : paths)
            statuses.push_back(FileStatus::of(path));
        return statuses;
    });
    const std::vector<FileStatus> statuses = co_await statting;
    std::vector<DbTrack> rows;
    rows.reserve(statuses.size());
    for (std::size_t index = 0; index < songs.size(); ++index)
        rows.push_back(DbTrack{songs[index], statuses[index].mtimeMs, statuses[index].size});
    auto writing = m_database.upsertTracks(std::move(rows));
    co_await writing;
}

void LibraryStore::scheduleUpsert(const SongPtr &song, qint64 mtimeMs, qint64 size)
{
    m_pendingUpserts.push_back(DbTrack{song, mtimeMs, size});
    // Starting a running timer restarts it: with a delay of 2000 ms, rows queued at 0 and 1500 ms
    // go out together at 3500 ms.
    m_upsertTimer.start();
}

QCoro::Task<> LibraryStore::flushUpserts()
{
    if (m_pendingUpserts.empty())
        co_return;
    std::vector<DbTrack> batch;
    // Emptied before the first suspension, so rows queued while this batch is being written land
    // in a fresh queue and wait for the next one.
    batch.swap(m_pendingUpserts);
    auto writing = m_database.upsertTracks(std::move(batch));
    co_await writing;
}

void LibraryStore::dropPending()
{
    m_pendingUpserts.clear();
    m_upsertTimer.stop();
}
