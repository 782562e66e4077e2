/*
 * Reads what a run left in a home directory and gathers it in one SavedFiles value. Reader goes
 * through the files one by one, and a file that fails adds a line to `unreadable` without stopping
 * the others. Songs from the database and the metadata cache are both reduced to bare file names,
 * so that callers can look up one name in either set.
 */
#include "support/SavedFiles.h"

#include "artwork/JsonMapCache.h"
#include "library/MetadataCache.h"
#include "records/Json.h"
#include "support/AppHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <memory>
#include <optional>
#include <sqlite3.h>

namespace {
// No value means the file could not be opened, which callers treat as absent; an empty file gives
// an empty array and goes on to the parser.
std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The file names of the database's rows after its integrity check, or the reason it failed.
struct DatabaseCheck
{
    QSet<QString> fileNames;
    // Empty when the check passed; otherwise `fileNames` is empty.
    QString failure;
};

DatabaseCheck checkDatabase(const QString &path)
{
    DatabaseCheck check;
    sqlite3 *db = nullptr;
    // Read-write, as the next launch opens it: a journal left by a kill is rolled back first.
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite usually hands out a handle even when opening fails, and that handle must be closed
    // too. Hence the closer comes before the status check, and the error text is fetched while the
    // handle is still open.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    if (opened != SQLITE_OK)
        return {{}, QStringLiteral("cannot open: ") + QString::fromUtf8(sqlite3_errmsg(db))};
    // Collects the first column of each row. False means the statement did not run to its end;
    // rows read until then stay in `rows`.
    auto rowsOf = [db](const char *sql, QStringList &rows) -> bool {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return false;
        // Finalizes on every way out; sqlite3_close() refuses to close a connection that still has
        // open statements.
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(statement, &sqlite3_finalize);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            rows.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        return step == SQLITE_DONE;
    };
    QStringList verdict;
    // A sound database answers with the single row "ok"; otherwise the rows describe the problems
    // and go into the failure text.
    if (!rowsOf("PRAGMA integrity_check", verdict) || verdict != QStringList{QStringLiteral("ok")})
        return {{}, QStringLiteral("integrity check: ") + verdict.join(u' ') + QString::fromUtf8(sqlite3_errmsg(db))};
    QStringList paths;
    if (!rowsOf("SELECT path FROM tracks", paths))
        return {{}, QStringLiteral("cannot read the tracks: ") + QString::fromUtf8(sqlite3_errmsg(db))};
    // A row for "/music/churn-4.mp3" is entered as "churn-4.mp3".
    for (const QString &trackPath : paths)
        check.fileNames.insert(QFileInfo(trackPath).fileName());
    return check;
}

// Serves a single read(): its methods add to m_files, so a second call would count files twice.
class Reader
{
public:
    explicit Reader(const QString &home) : m_home(home), m_support(AppHome::applicationSupport(home)) {}

    SavedFiles read()
    {
        readPlaylists();
        readPreferences();
        readDatabase();
        readMetadataCache();
        m_files.artworkKeys = artworkKeys(QStringLiteral("artworks.json"));
        m_files.artistKeys = artworkKeys(QStringLiteral("artistImages.json"));
        // A file renamed to a ".bad-" name counts as unreadable even if a good one has taken its
        // place. It is reported on every read for as long as it lies there.
        const QStringList setAside = QDir(m_support).entryList({QStringLiteral("*.bad-*")}, QDir::Files)
                                     + QDir(artworkCache()).entryList({QStringLiteral("*.bad-*")}, QDir::Files);
        for (const QString &name : setAside)
            m_files.unreadable.append(name + QStringLiteral(" was set aside"));
        return m_files;
    }

private:
    QString artworkCache() const { return m_support + QStringLiteral("/artwork_cache"); }

    // Counts only files that could be opened. A missing one is no error, as a run may be killed
    // before its first save.
    std::optional<QByteArray> readFile(const QString &path)
    {
        auto text = readWhole(path);
        if (text)
            ++m_files.filesRead;
        return text;
    }

    void readPlaylists()
    {
        const auto text = readFile(m_support + QStringLiteral("/playlists.json"));
        if (!text)
            return;
        try {
            m_files.playlists = decodePlaylists(*text);
        } catch (const JsonFormatError &error) {
            m_files.unreadable.append(QStringLiteral("playlists.json: ") + QString::fromUtf8(error.what()));
        }
    }

    void readPreferences()
    {
        const QString path = m_home + QStringLiteral("/.config/Lumetra/Lumetra.conf");
        if (QFileInfo::exists(path))
            ++m_files.filesRead;
        const QSettings preferences(path, QSettings::IniFormat);
        // Stricter than the other readers: QSettings reports no error for a missing or empty file,
        // so the absence of "folderPaths" is what reveals one. The home must therefore have that
        // key before the first read.
        if (preferences.status() != QSettings::NoError || !preferences.contains(QStringLiteral("folderPaths")))
            m_files.unreadable.append(QStringLiteral("Lumetra.conf does not read"));
        for (const QString &key : preferences.allKeys())
            m_files.preferences.insert(key, preferences.value(key));
    }

    void readDatabase()
    {
        const QString path = m_support + QStringLiteral("/library.db");
        if (!QFileInfo::exists(path))
            return;
        ++m_files.filesRead;
        // After a failed check the set of songs stays empty, so callers also find every song
        // missing from the database.
        DatabaseCheck database = checkDatabase(path);
        if (!database.failure.isEmpty())
            m_files.unreadable.append(QStringLiteral("library.db: ") + database.failure);
        m_files.databaseSongs = std::move(database.fileNames);
    }

    void readMetadataCache()
    {
        const auto cache = MetadataCacheFile::read(m_support + QStringLiteral("/metadata_cache.json"));
        if (!cache)
            return;
        ++m_files.filesRead;
        // An error does not end the reading: whatever items came with it are still entered below.
        if (cache->error)
            m_files.unreadable.append(QStringLiteral("metadata_cache.json: ") + *cache->error);
        for (const auto &item : cache->items)
            m_files.cachedSongs.insert(QFileInfo(item.key).fileName());
    }

    // Serves both artwork files, which share one format. An absent file gives an empty set and no
    // complaint.
    QSet<QString> artworkKeys(const QString &fileName)
    {
        QSet<QString> keys;
        const auto text = readFile(artworkCache() + u'/' + fileName);
        if (!text)
            return keys;
        try {
            for (const auto &entry : JsonMapCache::decode(*text))
                keys.insert(entry.first);
        } catch (const JsonFormatError &error) {
            m_files.unreadable.append(fileName + QStringLiteral(": ") + QString::fromUtf8(error.what()));
        }
        return keys;
    }

    const QString m_home;
    const QString m_support;
    SavedFiles m_files;
};
}

SavedFiles SavedFiles::read(const QString &home)
{
    // A new Reader each time, so nothing carries over from an earlier read.
    return Reader(home).read();
}
