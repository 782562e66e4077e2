#include "library/LibraryDatabase.h"

#include "core/AppPaths.h"
#include "core/ErrorLines.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtConcurrent>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

constexpr int kSchemaVersion = 1;
constexpr qsizetype kDeleteChunk = 400;

const char *const kSchema[] = {
    "CREATE TABLE tracks ("
    "path TEXT PRIMARY KEY, trackName TEXT NOT NULL, artistNames TEXT, albumName TEXT, albumId INTEGER, "
    "trackNumber INTEGER, trackDuration INTEGER, genre TEXT, imageUrl TEXT, smallImageUrl TEXT, platform TEXT, "
    "mtimeMs INTEGER, size INTEGER)",
    "CREATE INDEX idx_tracks_artist ON tracks(artistNames)",
    "CREATE INDEX idx_tracks_album ON tracks(albumName)",
    "CREATE INDEX idx_tracks_genre ON tracks(genre)",
    "CREATE INDEX idx_tracks_title ON tracks(trackName)",
};

// The file is not a database, or a damaged one.
class DamagedDatabase : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(sqlite3 *db, const char *what)
{
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, sql);
}

// A prepared statement, finalized on every path out.
class Statement
{
public:
    Statement(sqlite3 *db, const QByteArray &sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK)
            fail(db, sql.constData());
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // True while a row is ready.
    bool step()
    {
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_ROW)
            return true;
        if (result != SQLITE_DONE)
            fail(m_db, sqlite3_sql(m_statement));
        return false;
    }
    void reset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    void bind(int index, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        check(sqlite3_bind_text(m_statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
    }
    void bind(int index, const std::optional<QString> &text)
    {
        text ? bind(index, *text) : check(sqlite3_bind_null(m_statement, index));
    }
    void bind(int index, qint64 number) { check(sqlite3_bind_int64(m_statement, index, number)); }
    void bind(int index, const std::optional<qint64> &number)
    {
        number ? bind(index, *number) : check(sqlite3_bind_null(m_statement, index));
    }
    sqlite3_stmt *get() const { return m_statement; }

private:
    void check(int result)
    {
        if (result != SQLITE_OK)
            fail(m_db, "bind");
    }
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

// The database keeps UTF-8; decoding it here is cheaper than asking SQLite for UTF-16.
QString columnText(sqlite3_stmt *statement, int index)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, index));
}

struct BytesHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
};
using TextsByBytes = std::unordered_map<std::string, QString, BytesHash, std::equal_to<>>;

// The texts many rows repeat (album, artists, genre, platform): one string for each, shared by the
// readers of every stretch of a read, from any thread. Equal texts that share their data also
// compare at once later, in every list the library forms from them.
class SharedTexts
{
public:
    QString of(std::string_view bytes)
    {
        const std::size_t hash = BytesHash()(bytes);
        Stripe &stripe = m_stripes[hash % m_stripes.size()];
        const std::lock_guard lock(stripe.mutex);
        const auto known = stripe.texts.find(bytes);
        if (known != stripe.texts.end())
            return known->second;
        const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        stripe.texts.emplace(std::string(bytes), text);
        return text;
    }

private:
    // Readers meet each new text here at about the same time: with a lock for each share of the
    // texts they seldom wait for each other.
    struct Stripe
    {
        std::mutex mutex;
        TextsByBytes texts;
    };
    std::array<Stripe, 64> m_stripes;
};

// Reads rows of "SELECT * FROM tracks" by column name, checking each value's type.
class TrackRowReader
{
public:
    TrackRowReader(sqlite3_stmt *statement, SharedTexts &texts) : m_statement(statement), m_shared(texts)
    {
        QHash<QByteArray, int> columns;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            columns.insert(QByteArray(sqlite3_column_name(statement, column)), column);
        for (std::size_t field = 0; field < kColumnNames.size(); ++field) {
            const auto found = columns.constFind(QByteArray(kColumnNames[field]));
            if (found == columns.constEnd())
                throw std::runtime_error(std::string("tracks has no column ") + kColumnNames[field]);
            m_index[field] = *found;
        }
    }

    DbTrack fromRow()
    {
        auto song = std::make_shared<Song>();
        song->trackName = requiredText(TrackName);
        song->artistNames = sharedText(ArtistNames);
        song->albumName = sharedText(AlbumName);
        song->albumId = optionalInteger(AlbumId);
        song->trackNumber = optionalInteger(TrackNumber);
        song->trackDuration = optionalInteger(TrackDuration);
        song->path = requiredText(Path);
        song->genre = sharedText(Genre);
        song->imageUrl = optionalText(ImageUrl);
        song->smallImageUrl = optionalText(SmallImageUrl);
        song->platform = sharedText(Platform);
        return DbTrack{std::move(song), optionalInteger(MtimeMs).value_or(0), optionalInteger(Size).value_or(0)};
    }

private:
    enum Field {
        Path, TrackName, ArtistNames, AlbumName, AlbumId, TrackNumber, TrackDuration, Genre, ImageUrl,
        SmallImageUrl, Platform, MtimeMs, Size, FieldCount
    };
    static constexpr std::array<const char *, FieldCount> kColumnNames = {
        "path", "trackName", "artistNames", "albumName", "albumId", "trackNumber", "trackDuration",
        "genre", "imageUrl", "smallImageUrl", "platform", "mtimeMs", "size"};

    [[noreturn]] static void wrongType(Field field, const char *expected)
    {
        throw std::runtime_error(std::string("column ") + kColumnNames[field] + " must be " + expected);
    }
    std::optional<QString> optionalText(Field field) const
    {
        const int index = m_index[field];
        switch (sqlite3_column_type(m_statement, index)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_TEXT:
            return columnText(m_statement, index);
        default:
            wrongType(field, "a text");
        }
    }
    QString requiredText(Field field) const
    {
        auto text = optionalText(field);
        if (!text)
            wrongType(field, "a text");
        return *text;
    }
    std::optional<qint64> optionalInteger(Field field) const
    {
        const int index = m_index[field];
        switch (sqlite3_column_type(m_statement, index)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(m_statement, index);
        default:
            wrongType(field, "an integer");
        }
    }
    // Looked up by the stored bytes, so a repeated text costs neither a decode nor an allocation.
    std::optional<QString> sharedText(Field field)
    {
        const int index = m_index[field];
        if (sqlite3_column_type(m_statement, index) != SQLITE_TEXT)
            return optionalText(field);
        const std::string_view bytes(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, index)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(m_statement, index)));
        // Rows are stored in the order a build walked the folders, so an album's songs follow each
        // other: the previous row's text is the likeliest.
        LastText &last = m_last[field];
        if (last.text && bytes == last.bytes)
            return last.text;
        // Each reader remembers what it has seen, so that the shared table (and its lock) is met once
        // for each text a stretch holds, not once for each row.
        auto seen = m_seen.find(bytes);
        if (seen == m_seen.end())
            seen = m_seen.emplace(std::string(bytes), m_shared.of(bytes)).first;
        last = {seen->first, seen->second};
        return seen->second;
    }

    struct LastText
    {
        std::string_view bytes; // the key in m_seen, which never moves
        std::optional<QString> text;
    };
    sqlite3_stmt *m_statement;
    SharedTexts &m_shared;
    TextsByBytes m_seen;
    std::array<LastText, FieldCount> m_last{};
    std::array<int, FieldCount> m_index{};
};

// The rows from `first` to `last`, both included; the whole table without bounds.
struct RowidRange
{
    std::optional<qint64> first;
    std::optional<qint64> last;

    // One range for a small table; for a large one, up to one per core of equal spans of rowids.
    // The span stands in for the count: each bound alone is read off the table's tree, while a
    // count (or both bounds in one statement) reads every row.
    static std::vector<RowidRange> stretchesOf(sqlite3 *db)
    {
        constexpr qint64 kRowsPerStretch = 20'000;
        const auto rowidBound = [db](const char *sql) {
            Statement bound(db, sql);
            bound.step();
            return sqlite3_column_int64(bound.get(), 0);
        };
        const qint64 low = rowidBound("SELECT min(rowid) FROM tracks");
        const qint64 high = rowidBound("SELECT max(rowid) FROM tracks");
        const qint64 parts = std::clamp<qint64>((high - low + 1) / kRowsPerStretch, 1, std::max(1, QThread::idealThreadCount()));
        if (parts == 1)
            return {RowidRange{}};
        std::vector<RowidRange> stretches;
        const qint64 span = (high - low) / parts + 1;
        for (qint64 start = low; start <= high; start += span)
            stretches.push_back({start, std::min(high, start + span - 1)});
        return stretches;
    }
};

std::vector<DbTrack> readTracks(sqlite3 *db, const RowidRange &range, SharedTexts &texts)
{
    Statement select(db, range.first ? "SELECT * FROM tracks WHERE rowid BETWEEN ? AND ?" : "SELECT * FROM tracks");
    if (range.first) {
        select.bind(1, *range.first);
        select.bind(2, *range.last);
    }
    TrackRowReader reader(select.get(), texts);
    std::vector<DbTrack> rows;
    while (select.step())
        rows.push_back(reader.fromRow());
    return rows;
}

// A connection that only reads, closed on every path out.
class ReadOnlyConnection
{
public:
    explicit ReadOnlyConnection(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK) {
            const std::string message = std::string("open: ") + (m_db ? sqlite3_errmsg(m_db) : "out of memory");
            sqlite3_close_v2(m_db);
            throw std::runtime_error(message);
        }
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~ReadOnlyConnection() { sqlite3_close_v2(m_db); }
    ReadOnlyConnection(const ReadOnlyConnection &) = delete;
    ReadOnlyConnection &operator=(const ReadOnlyConnection &) = delete;

    sqlite3 *get() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

int traceStatement(unsigned, void *context, void *statement, void *)
{
    const auto &trace = *static_cast<std::function<void(const QString &)> *>(context);
    trace(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))));
    return 0;
}

} // namespace

QString LibraryDatabase::applicationFilePath()
{
    return QDir(AppPaths::applicationSupport()).filePath(QStringLiteral("library.db"));
}

LibraryDatabase::LibraryDatabase(QString filePath) : m_filePath(std::move(filePath)) {}

LibraryDatabase::~LibraryDatabase()
{
    // The worker runs what was asked before this and then ends, before the other members go.
    m_worker.run([this] { sqlite3_close_v2(m_db); });
}

void LibraryDatabase::setStatementTrace(std::function<void(const QString &)> trace)
{
    m_worker.run([this, trace = std::move(trace)]() mutable {
        m_trace = std::move(trace);
        if (m_db)
            sqlite3_trace_v2(m_db, m_trace ? SQLITE_TRACE_STMT : 0, m_trace ? traceStatement : nullptr, &m_trace);
    }).waitForFinished();
}

sqlite3 *LibraryDatabase::_openDb()
{
    if (m_disabled)
        throw std::logic_error("LibraryDatabase disabled");
    if (m_db)
        return m_db;
    try {
        m_db = openAndPrepare();
    } catch (const DamagedDatabase &damage) {
        // The audio files are the source of truth: keep the damaged file for a look, start afresh,
        // and let the next build fill the new one.
        const QString setAside = _setAsideDamagedFile();
        const QString message = QStringLiteral("Library database is damaged (%1); set aside as %2, a new one is made")
                                    .arg(QString::fromUtf8(damage.what()), setAside);
        qCWarning(lumetraErrors).noquote() << message; // the console and the log
        try {
            m_db = openAndPrepare();
        } catch (const std::exception &error) {
            disable(error);
        }
    } catch (const std::exception &error) {
        disable(error);
    }
    return m_db;
}

sqlite3 *LibraryDatabase::openAndPrepare()
{
    sqlite3 *db = nullptr;
    try {
        const QByteArray path = QFile::encodeName(m_filePath);
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr)
            != SQLITE_OK)
            fail(db, "open");
        sqlite3_busy_timeout(db, 5000);
        if (m_trace)
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, &m_trace);
        createSchema(db);
    } catch (const std::exception &error) {
        const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
        sqlite3_close_v2(db);
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
            throw DamagedDatabase(error.what());
        throw;
    }
    return db;
}

void LibraryDatabase::disable(const std::exception &error)
{
    m_disabled = true;
    qCWarning(lumetraErrors).noquote() << QStringLiteral("LibraryDatabase open failed: ") + QString::fromUtf8(error.what());
    throw; // called while `error` is being handled
}

QString LibraryDatabase::_setAsideDamagedFile() const
{
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString suffix = QStringLiteral(".bad-") + time;
    for (int count = 2; QFile::exists(m_filePath + suffix); ++count)
        suffix = QStringLiteral(".bad-%1-%2").arg(time).arg(count);
    // Its journal goes with it, or SQLite would roll it into the new file.
    for (const QString &companion : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString from = m_filePath + companion;
        if (QFile::exists(from) && !QFile::rename(from, m_filePath + suffix + companion))
            QFile::remove(from);
    }
    return QFileInfo(m_filePath + suffix).fileName();
}

void LibraryDatabase::createSchema(sqlite3 *db)
{
    Statement version(db, "PRAGMA user_version");
    version.step();
    if (sqlite3_column_int(version.get(), 0) != 0)
        return;
    exec(db, "BEGIN IMMEDIATE");
    try {
        for (const char *statement : kSchema)
            exec(db, statement);
        exec(db, QByteArray("PRAGMA user_version = ").append(QByteArray::number(kSchemaVersion)).constData());
        exec(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

template <typename Result, typename Operation>
QFuture<Result> LibraryDatabase::run(Result onFailure, Operation operation)
{
    return m_worker.run([this, onFailure = std::move(onFailure), operation = std::move(operation)]() mutable {
        try {
            return operation(_openDb());
        } catch (const std::exception &) {
            return std::move(onFailure);
        }
    });
}

QFuture<qint64> LibraryDatabase::countTracks()
{
    return run(qint64(0), [](sqlite3 *db) {
        Statement count(db, "SELECT COUNT(*) as count FROM tracks");
        return count.step() ? qint64(sqlite3_column_int64(count.get(), 0)) : qint64(0);
    });
}

QFuture<std::vector<DbTrack>> LibraryDatabase::loadAllTracks()
{
    return run(std::vector<DbTrack>(), [path = m_filePath](sqlite3 *db) {
        // A large table is read in stretches of rowids side by side, each but the first on a
        // read-only connection of its own (this worker, the one writer, waits meanwhile), and the
        // stretches are joined in the table's order.
        const std::vector<RowidRange> stretches = RowidRange::stretchesOf(db);
        const auto texts = std::make_shared<SharedTexts>();
        std::vector<QFuture<std::vector<DbTrack>>> others;
        for (size_t index = 1; index < stretches.size(); ++index)
            others.push_back(QtConcurrent::run([path, stretch = stretches[index], texts] {
                return readTracks(ReadOnlyConnection(path).get(), stretch, *texts);
            }));
        std::vector<DbTrack> rows = readTracks(db, stretches.front(), *texts);
        for (QFuture<std::vector<DbTrack>> &other : others) {
            std::vector<DbTrack> part = other.takeResult();
            rows.insert(rows.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        }
        // The pages of a whole-table read are not needed again soon.
        sqlite3_db_release_memory(db);
        return rows;
    });
}

QFuture<void> LibraryDatabase::upsertTracks(std::vector<DbTrack> rows)
{
    // The worker writes copies: the library may change its records while the batch runs.
    for (DbTrack &row : rows)
        row.song = std::make_shared<Song>(*row.song);
    return run(true, [rows = std::move(rows)](sqlite3 *db) {
        if (rows.empty())
            return true;
        exec(db, "BEGIN IMMEDIATE");
        try {
            Statement upsert(db, "INSERT OR REPLACE INTO tracks (path, trackName, artistNames, albumName, albumId, "
                                 "trackNumber, trackDuration, genre, imageUrl, smallImageUrl, platform, mtimeMs, size) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (const DbTrack &row : rows) {
                const Song &song = *row.song;
                upsert.bind(1, song.path);
                upsert.bind(2, song.trackName);
                upsert.bind(3, song.artistNames);
                upsert.bind(4, song.albumName);
                upsert.bind(5, song.albumId);
                upsert.bind(6, song.trackNumber);
                upsert.bind(7, song.trackDuration);
                upsert.bind(8, song.genre);
                upsert.bind(9, song.imageUrl);
                upsert.bind(10, song.smallImageUrl);
                upsert.bind(11, song.platform);
                upsert.bind(12, row.mtimeMs);
                upsert.bind(13, row.size);
                upsert.step();
                upsert.reset();
            }
            exec(db, "COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return true;
    }).then([](bool) {});
}

QFuture<void> LibraryDatabase::deleteTracksNotIn(QSet<QString> paths)
{
    return run(true, [paths = std::move(paths)](sqlite3 *db) {
        if (paths.isEmpty()) {
            exec(db, "DELETE FROM tracks");
            return true;
        }
        QStringList stale;
        {
            Statement select(db, "SELECT path FROM tracks");
            while (select.step()) {
                const QString path = columnText(select.get(), 0);
                if (!paths.contains(path))
                    stale.append(path);
            }
        }
        for (qsizetype start = 0; start < stale.size(); start += kDeleteChunk) {
            const qsizetype count = std::min(kDeleteChunk, stale.size() - start);
            QByteArray sql = "DELETE FROM tracks WHERE path IN (";
            for (qsizetype placeholder = 0; placeholder < count; ++placeholder)
                sql.append(placeholder == 0 ? "?" : ",?");
            sql.append(')');
            Statement remove(db, sql);
            for (qsizetype index = 0; index < count; ++index)
                remove.bind(static_cast<int>(index + 1), stale[start + index]);
            remove.step();
        }
        return true;
    }).then([](bool) {});
}
