#pragma once

#include "core/SerialWorker.h"
#include "records/Song.h"

#include <QFuture>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One row of the table `tracks`: a song with its file's modification time and size when written.
struct DbTrack
{
    SongPtr song;
    qint64 mtimeMs = 0;
    qint64 size = 0;
};

// "library.db": the library's store of record between runs. Every statement runs on one worker
// thread of its own, with bound parameters; the operations answer through futures and swallow
// their failures (0, an empty list, or nothing written). A file that is not a database, or a
// damaged one, is set aside as "<name>.bad-<time>" and a new one made in its place. After any other
// failed open the database stays disabled for the life of the object and the library lives in memory.
class LibraryDatabase
{
public:
    // "library.db" in the application-support folder: the database of the run.
    static QString applicationFilePath();

    explicit LibraryDatabase(QString filePath);
    ~LibraryDatabase();
    LibraryDatabase(const LibraryDatabase &) = delete;
    LibraryDatabase &operator=(const LibraryDatabase &) = delete;

    const QString &filePath() const { return m_filePath; }

    QFuture<qint64> countTracks();
    // Every row in the table's own order; empty when any row is malformed.
    QFuture<std::vector<DbTrack>> loadAllTracks();
    // One transaction for the whole list; on any failure the batch is lost.
    QFuture<void> upsertTracks(std::vector<DbTrack> rows);
    // Deletes the rows whose path is not in `paths` (all rows for an empty set), 400 per statement.
    QFuture<void> deleteTracksNotIn(QSet<QString> paths);

    // Sees the text of every statement as it starts, on the worker thread (tests count them).
    void setStatementTrace(std::function<void(const QString &sql)> trace);

private:
    // Worker thread only. Throws std::runtime_error ("LibraryDatabase disabled" once disabled).
    sqlite3 *_openDb();
    // Renames the file (and its journal) to "<name>.bad-<time>"; answers the new name.
    QString _setAsideDamagedFile() const;
    sqlite3 *openAndPrepare();
    [[noreturn]] void disable(const std::exception &error);
    void createSchema(sqlite3 *db);
    template <typename Result, typename Operation>
    QFuture<Result> run(Result onFailure, Operation operation);

    const QString m_filePath;
    // Worker-side state.
    sqlite3 *m_db = nullptr;
    bool m_disabled = false;
    std::function<void(const QString &)> m_trace;
    // One thread: the connection is used from nowhere else. Last, so it ends first.
    SerialWorker m_worker;
};
