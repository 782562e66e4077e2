/*
 * Drives LibraryDatabase through its futures and checks the outcome from two other sides: a second
 * SQLite connection that reads or edits the file, and a statement trace that records the SQL being
 * run. Tasks are queued for one worker thread, so waiting for a later task also means that the
 * earlier ones are done. The trace callbacks run on that thread too, which is why what they
 * collect is kept under a mutex. Each test uses a database file of its own.
 */
#include "library/LibraryDatabase.h"
#include "support/TestEnvironment.h"

#include <QCoroFuture>
#include <QDir>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>

// "library.db" on a real SQLite file: schema, batches, chunked deletes, and a database that
// cannot open.
class TestLibraryDatabase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_fileNumber = 0;

    QString freshPath() { return m_dir.filePath(QStringLiteral("library-%1.db").arg(++m_fileNumber)); }

    // Leaves albumId, genre and smallImageUrl unset, which must come back as null. The last two
    // values of the row are its modification time in milliseconds and its size; the time is too
    // large for 32 bits.
    static DbTrack track(const QString &path, const QString &title = QStringLiteral("Title"))
    {
        auto song = std::make_shared<Song>();
        song->path = path;
        song->trackName = title;
        song->artistNames = QStringLiteral("A, B");
        song->albumName = QStringLiteral("Album");
        song->trackNumber = 3;
        song->trackDuration = 215400;
        song->imageUrl = QString(); // an empty location stays empty in the database
        song->platform = QStringLiteral("linux");
        return DbTrack{song, 1700000000123, 4096};
    }

    static std::vector<DbTrack> tracks(int count, const QString &prefix = QStringLiteral("/music/"))
    {
        std::vector<DbTrack> rows;
        for (int index = 0; index < count; ++index)
            rows.push_back(track(prefix + QString::number(index) + QStringLiteral(".mp3")));
        return rows;
    }

    // Runs SQL on the file directly, beside the database object.
    static QStringList query(const QString &file, const char *sql)
    {
        // As a second connection this sees committed data only. It gives one text per row with the
        // columns joined by '|', and an empty list for a statement that returns no rows.
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(file).constData(), &db);
        QStringList rows;
        sqlite3_exec(
            db, sql,
            [](void *context, int count, char **values, char **) {
                // SQLite calls this once per row through a plain function pointer, so it captures
                // nothing and reaches the list through the context argument. A null column arrives
                // as a null pointer; returning 0 asks for the next row.
                QStringList columns;
                for (int index = 0; index < count; ++index)
                    columns.append(values[index] ? QString::fromUtf8(values[index]) : QStringLiteral("NULL"));
                static_cast<QStringList *>(context)->append(columns.join(u'|'));
                return 0;
            },
            &rows, nullptr);
        sqlite3_close(db);
        return rows;
    }

    template <typename T>
    static T wait(QFuture<T> future)
    {
        // Blocks without running the event loop, so the database has to finish its work without
        // help from the test's thread. A QFuture<void> has no result to return, hence the
        // compile-time branch.
        future.waitForFinished();
        if constexpr (!std::is_void_v<T>)
            return future.result();
    }

private Q_SLOTS:
    void createsSchemaVersionOne()
    {
        const QString file = freshPath();
        LibraryDatabase database(file);
        // Waiting for the count makes sure that the file and its tables exist before the second
        // connection looks at them.
        QCOMPARE(wait(database.countTracks()), 0);
        QCOMPARE(query(file, "PRAGMA user_version"), QStringList{QStringLiteral("1")});
        // Each column reads as name, type, not-null flag and place in the primary key: path is the
        // key, and trackName is the only column declared not null. "notnull" is quoted because it
        // is also an SQL keyword.
        QCOMPARE(query(file, "SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || pk FROM pragma_table_info('tracks')"),
                 QStringList({"path TEXT 0 1", "trackName TEXT 1 0", "artistNames TEXT 0 0", "albumName TEXT 0 0",
                              "albumId INTEGER 0 0", "trackNumber INTEGER 0 0", "trackDuration INTEGER 0 0",
                              "genre TEXT 0 0", "imageUrl TEXT 0 0", "smallImageUrl TEXT 0 0", "platform TEXT 0 0",
                              "mtimeMs INTEGER 0 0", "size INTEGER 0 0"}));
        // The index that SQLite makes by itself for the text key has no SQL text, so the null test
        // leaves it out.
        QCOMPARE(query(file, "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"),
                 QStringList({"CREATE INDEX idx_tracks_album ON tracks(albumName)",
                              "CREATE INDEX idx_tracks_artist ON tracks(artistNames)",
                              "CREATE INDEX idx_tracks_genre ON tracks(genre)",
                              "CREATE INDEX idx_tracks_title ON tracks(trackName)"}));
    }

    void upsertsInOneTransactionAndLoadsBack()
    {
        const QString file = freshPath();
        LibraryDatabase database(file);
        QCOMPARE(wait(database.countTracks()), 0); // opened and created before the trace starts
        QMutex lock;
        QStringList statements;
        database.setStatementTrace([&](const QString &sql) {
            QMutexLocker locker(&lock);
            statements.append(sql.section(u' ', 0, 0));
        });
        wait(database.upsertTracks(tracks(3)));
        // A row with an existing path is replaced whole.
        auto replacement = track(QStringLiteral("/music/1.mp3"), QStringLiteral("New title"));
        // Replacing must also clear what the old row had, here the artist names.
        replacement.song->artistNames.reset();
        wait(database.upsertTracks({replacement}));
        // Two calls give two transactions; the inserts are one per row, 3 + 1 = 4.
        QCOMPARE(statements.count(QStringLiteral("BEGIN")), 2);
        QCOMPARE(statements.count(QStringLiteral("INSERT")), 4);
        QCOMPARE(statements.count(QStringLiteral("COMMIT")), 2);

        const auto rows = wait(database.loadAllTracks());
        QCOMPARE(rows.size(), 3u);
        const Song &kept = *rows[0].song;
        QCOMPARE(kept.path, QStringLiteral("/music/0.mp3"));
        QCOMPARE(kept.artistNames, QStringLiteral("A, B"));
        QCOMPARE(kept.trackNumber, 3);
        QCOMPARE(kept.trackDuration, 215400);
        // Compared with an empty string, not with null: an empty location and a missing one must
        // stay apart.
        QCOMPARE(kept.imageUrl, QString());
        QVERIFY(!kept.albumId && !kept.genre && !kept.smallImageUrl);
        QCOMPARE(rows[0].mtimeMs, 1700000000123);
        QCOMPARE(rows[0].size, 4096);
        // The replaced row is written anew, so it comes last in the table's own order.
        QCOMPARE(rows[2].song->path, QStringLiteral("/music/1.mp3"));
        QCOMPARE(rows[2].song->trackName, QStringLiteral("New title"));
        QVERIFY(!rows[2].song->artistNames);
    }

    void readsNullTimesAsZeroAndRejectsMalformedRows()
    {
        const QString file = freshPath();
        LibraryDatabase database(file);
        wait(database.upsertTracks(tracks(2)));
        query(file, "UPDATE tracks SET mtimeMs = NULL, size = NULL");
        auto rows = wait(database.loadAllTracks());
        QCOMPARE(rows.size(), 2u);
        QCOMPARE(rows[1].mtimeMs, 0);
        QCOMPARE(rows[1].size, 0);

        // An INTEGER column in SQLite still stores text that is no number. This one bad row makes
        // the whole load empty, though the other row is sound.
        query(file, "UPDATE tracks SET albumId = 'twelve' WHERE path = '/music/1.mp3'");
        QVERIFY(wait(database.loadAllTracks()).empty());
    }

    // A large table is read in stretches side by side: the rows still come whole, once each, in the
    // table's order across gaps in the rowids, a repeated text is one string across stretches, and
    // a malformed row in the last stretch still empties the load.
    void readsALargeTableInItsOwnOrder()
    {
        const QString file = freshPath();
        LibraryDatabase database(file);
        wait(database.upsertTracks(tracks(90'000)));
        // Of rowids 1 to 90,000 this removes the 12,857 multiples of 7 and the 22,001 in the
        // range, 3,143 of them in both, so 58,285 rows remain with many small gaps and one wide
        // one.
        query(file, "DELETE FROM tracks WHERE rowid % 7 = 0 OR rowid BETWEEN 30000 AND 52000");
        const QStringList stored = query(file, "SELECT path FROM tracks ORDER BY rowid");
        QStringList loaded;
        QSet<const QChar *> albumTexts;
        for (const DbTrack &row : wait(database.loadAllTracks())) {
            loaded.append(row.song->path);
            // Collects the addresses of the text data. The loaded rows live until the loop ends,
            // so no address is reused, and a single one means that the rows share one string.
            albumTexts.insert(row.song->albumName->constData());
        }
        QCOMPARE(loaded.size(), stored.size());
        QCOMPARE(loaded, stored);
        QCOMPARE(albumTexts.size(), 1);

        query(file, "UPDATE tracks SET albumId = 'twelve' WHERE rowid = (SELECT max(rowid) FROM tracks)");
        QVERIFY(wait(database.loadAllTracks()).empty());
    }

    // A thread that waits for a task still queued behind a running one must not run it itself, on
    // the one connection, beside the worker: it waits for the worker to reach it.
    void aWaitedTaskRunsOnTheWorkerAfterTheOnesBefore()
    {
        LibraryDatabase database(freshPath());
        QCOMPARE(wait(database.countTracks()), 0);
        QMutex lock;
        QSet<Qt::HANDLE> threads;
        database.setStatementTrace([&](const QString &) {
            QMutexLocker locker(&lock);
            threads.insert(QThread::currentThreadId());
        });
        // Enough rows to keep the worker busy, so that the count below is still queued when the
        // test starts to wait for it.
        const QFuture<void> writing = database.upsertTracks(tracks(20'000));
        QCOMPARE(wait(database.countTracks()), 20'000);
        QVERIFY(writing.isFinished());
        database.setStatementTrace({});
        QMutexLocker locker(&lock);
        QCOMPARE(threads.size(), 1);
        QVERIFY(!threads.contains(QThread::currentThreadId()));
    }

    void deletesStalePathsInChunksOf400()
    {
        const QString file = freshPath();
        LibraryDatabase database(file);
        wait(database.upsertTracks(tracks(1100)));
        QSet<QString> found;
        // Keeps the paths 0, 11, 22 and so on up to 1089, which is 100 of 1100. The other 1000 are
        // deleted with one placeholder each, in statements of 400, 400 and 200.
        for (int index = 0; index < 100; ++index)
            found.insert(QStringLiteral("/music/%1.mp3").arg(index * 11));
        QMutex lock;
        QList<int> placeholders;
        database.setStatementTrace([&](const QString &sql) {
            if (sql.startsWith(QLatin1String("DELETE"))) {
                QMutexLocker locker(&lock);
                placeholders.append(static_cast<int>(sql.count(u'?')));
            }
        });
        wait(database.deleteTracksNotIn(found));
        QCOMPARE(placeholders, QList<int>({400, 400, 200}));
        QCOMPARE(wait(database.countTracks()), 100);
        for (const DbTrack &row : wait(database.loadAllTracks()))
            QVERIFY(found.contains(row.song->path));

        // With no paths found, all the rows are stale.
        wait(database.deleteTracksNotIn({}));
        QCOMPARE(wait(database.countTracks()), 0);
    }

    // A folder where the file should be: the open fails once, and the object stays disabled.
    void unopenableDatabaseDoesNothing()
    {
        const QString file = freshPath();
        QVERIFY(QDir().mkpath(file));
        LibraryDatabase database(file);
        // The calls still finish, with zero or empty results, so a caller that waits for them is
        // not left hanging.
        QCOMPARE(wait(database.countTracks()), 0);
        wait(database.upsertTracks(tracks(2)));
        QVERIFY(wait(database.loadAllTracks()).empty());
        wait(database.deleteTracksNotIn({}));
        QCOMPARE(wait(database.countTracks()), 0);
    }

    // A damaged file is kept aside, whole, and a new database takes its place.
    void damagedFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a database") << QByteArray("this is not a database ").repeated(200);
        // The length of 16 takes in the closing null byte, which belongs to the SQLite file
        // header. This case therefore starts like a real database, unlike the plain text above,
        // and is 4096 bytes long in all.
        QByteArray header("SQLite format 3", 16);
        QTest::newRow("a database header, then noise") << header + QByteArray(4080, '\x5a');
    }
    void damagedFileIsSetAside()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("library.db"));
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(content);
        damaged.close();

        LibraryDatabase database(file);
        // The first write already goes to the new database: setting the old file aside needs no
        // extra call.
        wait(database.upsertTracks(tracks(2)));
        QCOMPARE(wait(database.countTracks()), 2);
        const QStringList setAside = QDir(folder.path()).entryList({QStringLiteral("library.db.bad-*")});
        QCOMPARE(setAside.size(), 1);
        QFile kept(folder.filePath(setAside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
    }
};

LUMETRA_TEST_MAIN_WITH(TestLibraryDatabase, QCoreApplication)
#include "tst_librarydatabase.moc"
