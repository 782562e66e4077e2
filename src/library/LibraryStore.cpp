#include "library/LibraryProvider.h"

#include "core/ErrorLines.h"
#include "core/FileStatus.h"
#include "library/LibrarySnapshot.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QDebug>
#include <QtConcurrent>

QCoro::Task<> LibraryProvider::loadLibrarySnapshot()
{
    try {
        auto loading = _loadLibraryFromDatabaseOrLegacy(); // the database starts reading at once
        // What the load announces waits for a later turn: a quick database can finish the read
        // inside the constructor, before whoever made the library has connected to it.
        auto laterTurn = QCoro::sleepFor(std::chrono::milliseconds(0));
        co_await laterTurn;
        co_await loading;
        Q_EMIT snapshotLoaded();
        m_songCount = static_cast<qint64>(m_lists.songs().size());
    } catch (const std::exception &error) {
        qCWarning(lumetraErrors).noquote() << QStringLiteral("ERROR (loadLibrarySnapshot): ") + QString::fromUtf8(error.what());
    }
    _announceWholeLibrary();
    _setLibraryLoaded(true);
}

QCoro::Task<> LibraryProvider::_loadLibraryFromDatabaseOrLegacy()
{
    // Both statements queue at once, so that the rows are read and formed on workers while the UI
    // thread makes the first screen; the UI thread only takes the result over.
    auto counting = m_libraryDatabase->countTracks();
    auto forming = m_libraryDatabase->loadAllTracks().then(QtFuture::Launch::Async, [](std::vector<DbTrack> rows) {
        // Through a pointer: a future hands out copies of its result.
        return std::make_shared<LibrarySnapshot>(LibrarySnapshot::of(std::move(rows)));
    });
    const qint64 rows = co_await counting;
    if (rows > 0) {
        const std::shared_ptr<LibrarySnapshot> snapshot = co_await forming;
        _takeSnapshot(std::move(*snapshot));
        co_return;
    }
    auto reading = readLibraryFile();
    if (!co_await reading)
        co_return;
    m_lists.clearFilter();
    m_lists.orderForDisplay();
    m_lists.filterAlbumsByGenre();
    auto saving = _saveLibraryToDatabaseFromMemory();
    co_await saving;
}

void LibraryProvider::_takeSnapshot(LibrarySnapshot snapshot)
{
    m_lists.takeFormed(std::move(snapshot.songs), std::move(snapshot.lists));
    _clearMetadataCache();
    m_rowsForMetadataCache = std::move(snapshot.rows);
}

QCoro::Task<> LibraryProvider::_saveLibraryToDatabaseFromMemory()
{
    if (m_lists.songs().empty())
        co_return;
    const SongList songs = m_lists.songs();
    QStringList paths;
    paths.reserve(static_cast<qsizetype>(songs.size()));
    for (const SongPtr &song : songs)
        paths.append(song->path);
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
    auto writing = m_libraryDatabase->upsertTracks(std::move(rows));
    co_await writing;
}

void LibraryProvider::_scheduleDbUpsert(const QString &path, qint64 mtimeMs, qint64 size)
{
    const auto song = findByPath(m_lists.songs(), path);
    if (song != m_lists.songs().end())
        _scheduleDbUpsert(*song, mtimeMs, size);
}

void LibraryProvider::_scheduleDbUpsert(const SongPtr &song, qint64 mtimeMs, qint64 size)
{
    m_pendingDbUpserts.push_back(DbTrack{song, mtimeMs, size});
    m_dbUpsertTimer.start();
}

QCoro::Task<> LibraryProvider::_flushDbUpserts()
{
    if (m_pendingDbUpserts.empty())
        co_return;
    std::vector<DbTrack> batch;
    batch.swap(m_pendingDbUpserts);
    auto writing = m_libraryDatabase->upsertTracks(std::move(batch));
    co_await writing;
}

