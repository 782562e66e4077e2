#include "app/HolderWiring.h"
#include "core/AppPaths.h"
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "library/LibraryStore.h"
#include "playback/PlayerProviderWindows.h"
#include "support/ScriptedWebView.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"

#include <QCoroFuture>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sqlite3.h>

// The start-up load and the library's writes to "library.db", on real SQLite files.
class TestLibraryStore : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    std::unique_ptr<LibraryProvider> library;
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<LibraryDatabase>> m_databases;
    QString m_existingFile;

    LibraryDatabase *openDatabase(const QString &name)
    {
        m_databases.push_back(std::make_unique<LibraryDatabase>(m_dir.filePath(name)));
        return m_databases.back().get();
    }

    // A start over the last database opened: a new library, whose start-up load begins.
    void start()
    {
        library.reset();
        LibraryParts parts;
        parts.database = m_databases.back().get();
        library = std::make_unique<LibraryProvider>(preferences, std::move(parts));
    }

    void loadSnapshot() { QTRY_VERIFY(library->libraryLoaded()); }

    // A legacy library of three songs: one whose file exists, two whose files are gone.
    void writeLegacyLibrary()
    {
        const auto songJson = [](const QString &title, const QString &path) {
            return QStringLiteral(R"({"trackName":"%1","artistNames":"A, B","albumName":"Album","path":"%2"})")
                .arg(title, path);
        };
        const QString text = QStringLiteral(R"({"allSongList":[%1,%2,%3],"artistList":[{"name":"A"},{"name":" B"}],"genres":[],)"
                                                R"("albums":[{"albumName":"Album","artistNames":"A"}]})")
                                 .arg(songJson(QStringLiteral("charlie"), m_existingFile),
                                      songJson(QStringLiteral("Alpha"), QStringLiteral("/gone/a.mp3")),
                                      songJson(QStringLiteral("bravo"), QStringLiteral("/gone/b.mp3")));
        QFile legacy(AppPaths::applicationSupport() + QStringLiteral("/localLibrary.json"));
        QVERIFY(legacy.open(QIODevice::WriteOnly));
        legacy.write(text.toUtf8());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_existingFile = m_dir.filePath(QStringLiteral("present.mp3"));
        QFile file(m_existingFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1234, 'x'));
        file.close();
    }

    void cleanup() { QFile::remove(AppPaths::applicationSupport() + QStringLiteral("/localLibrary.json")); }

    // First run: the legacy songs are shown, sorted, and written with their files' status; the
    // next start loads them from the database alone.
    void migratesTheLegacyLibraryOnce()
    {
        LibraryDatabase *database = openDatabase(QStringLiteral("migrate.db"));
        writeLegacyLibrary();
        start();
        QSignalSpy changed(library.get(), &LibraryProvider::displayedSongsChanged);
        loadSnapshot();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(SongFixtures::titles(library->allSongList()), QStringList({"Alpha", "bravo", "charlie"}));
        QCOMPARE(SongFixtures::titles(library->filteredSongList()), SongFixtures::titles(library->allSongList()));
        QCOMPARE(library->songCount(), 3);
        QCOMPARE(library->filteredAlbums().size(), 1u);
        QCOMPARE(library->filteredArtistList().size(), 2u);

        auto loading = database->loadAllTracks();
        loading.waitForFinished();
        QCOMPARE(loading.result().size(), 3u);
        for (const DbTrack &row : loading.result()) {
            const bool present = row.song->path == m_existingFile;
            QCOMPARE(row.size, present ? 1234 : 0);
            QCOMPARE(row.mtimeMs, present ? QFileInfo(m_existingFile).lastModified().toMSecsSinceEpoch() : 0);
            QCOMPARE(row.song->platform, QStringLiteral("linux"));
        }

        cleanup();
        start();
        loadSnapshot();
        QCOMPARE(SongFixtures::titles(library->allSongList()), QStringList({"Alpha", "bravo", "charlie"}));
        const _CachedMetadata *seeded = library->metadataCache().find(m_existingFile);
        QVERIFY(seeded);
        QCOMPARE(seeded->mtimeMs, QFileInfo(m_existingFile).lastModified().toMSecsSinceEpoch());
        QCOMPARE(seeded->artistNames, QStringLiteral("A, B"));
    }

    // The lists a load shows are formed away from the library's thread; they must be the ones its
    // own steps make: albums trimmed under the first artist, each artist part once, genres once,
    // titles in order without regard to case (ties in stored order), every row in the cache.
    void loadsTheListsTheLibraryWouldForm()
    {
        LibraryDatabase *database = openDatabase(QStringLiteral("lists.db"));
        using SongFixtures::song;
        const SongList stored{
            song(QStringLiteral("bravo"), {QStringLiteral("A, B"), QStringLiteral(" Blue "), QStringLiteral("Rock"), {}}),
            song(QStringLiteral("Alpha"), {QStringLiteral("C"), QStringLiteral("Red"), QStringLiteral("Jazz"), {}}),
            song(QStringLiteral("alpha"), {QStringLiteral("A"), QStringLiteral("Blue"), QStringLiteral("Rock"), {}}),
            song(QStringLiteral("delta"), {QStringLiteral("C"), {}, {}, {}}),
        };
        std::vector<DbTrack> rows;
        for (size_t index = 0; index < stored.size(); ++index)
            rows.push_back({stored[index], qint64(100 + index), 1});
        database->upsertTracks(std::move(rows)).waitForFinished();

        start();
        loadSnapshot();
        QCOMPARE(SongFixtures::titles(library->allSongList()), QStringList({"Alpha", "alpha", "bravo", "delta"}));
        QCOMPARE(SongFixtures::titles(library->filteredSongList()), SongFixtures::titles(library->allSongList()));
        QCOMPARE(SongFixtures::texts(library->albums(), &Album::albumName), QStringList({"Blue", "Red"}));
        QCOMPARE(SongFixtures::texts(library->albums(), &Album::artistNames), QStringList({"A", "C"}));
        QCOMPARE(SongFixtures::texts(library->filteredAlbums(), &Album::albumName), QStringList({"Blue", "Red"}));
        QCOMPARE(SongFixtures::texts(library->artistList(), &Artist::name), QStringList({" B", "A", "C"}));
        QCOMPARE(SongFixtures::texts(library->filteredArtistList(), &Artist::name), QStringList({" B", "A", "C"}));
        QCOMPARE(library->genres(), QStringList({"Jazz", "Rock"}));
        QCOMPARE(library->metadataCache().size(), 4);
        for (size_t index = 0; index < stored.size(); ++index) {
            const _CachedMetadata *entry = library->metadataCache().find(stored[index]->path);
            QVERIFY(entry);
            QCOMPARE(entry->mtimeMs, qint64(100 + index));
            QCOMPARE(entry->albumName, stored[index]->albumName);
        }
    }

    void restoresTheLastSongIntoThePlayer()
    {
        openDatabase(QStringLiteral("restore.db"));
        writeLegacyLibrary();
        preferences.setLastSongPath(QStringLiteral("/gone/b.mp3"));
        start();
        PlayerProviderWindows player(preferences, std::make_unique<ScriptedWebView>(), library->libraryPlaylist());
        HolderWiring::connectLibraryToPlayer(*library, player);
        loadSnapshot();
        QVERIFY(player.currentSong());
        QCOMPARE(player.currentSong()->path, QStringLiteral("/gone/b.mp3"));
        QCOMPARE(player.currentIndex(), 1);
    }

    // A quick database could finish the whole load inside the constructor, before its maker had
    // connected the player and the artwork to it; it happened in some of these makes.
    void announcesItsLoadOnceItsMakerCouldListen()
    {
        writeLegacyLibrary(); // the first make moves it into the database, the others read it there
        for (int make = 0; make < 50; ++make) {
            LibraryProvider made(preferences, {});
            QSignalSpy loaded(&made, &LibraryProvider::snapshotLoaded);
            QVERIFY2(loaded.wait(5000), qPrintable(QStringLiteral("make %1").arg(make)));
        }
    }

    void unopenableDatabaseLeavesTheLibraryInMemory()
    {
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("folder.db"))));
        openDatabase(QStringLiteral("folder.db"));
        writeLegacyLibrary();
        start();
        loadSnapshot();
        QCOMPARE(library->songCount(), 3);
        start();
        loadSnapshot(); // the table still counts 0, so the legacy file is read again
        QCOMPARE(library->songCount(), 3);
    }

    // A malformed row empties the load; the count was not 0, so the legacy file stays unread.
    void malformedRowGivesAnEmptyLibrary()
    {
        LibraryDatabase *database = openDatabase(QStringLiteral("malformed.db"));
        auto song = std::make_shared<Song>();
        song->trackName = QStringLiteral("T");
        song->path = QStringLiteral("/m/t.mp3");
        database->upsertTracks({DbTrack{song, 1, 1}}).waitForFinished();
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(database->filePath()).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "UPDATE tracks SET albumId = 'twelve'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        writeLegacyLibrary();
        start();
        loadSnapshot();
        QVERIFY(library->allSongList().empty());
        QCOMPARE(library->songCount(), 0);
    }

    void batchesRowsTwoSecondsAfterTheLastChange()
    {
        LibraryDatabase *database = openDatabase(QStringLiteral("batch.db"));
        LibraryStore store(*database, LibraryTiming{});
        database->countTracks().waitForFinished();
        QMutex lock;
        QStringList statements;
        database->setStatementTrace([&](const QString &sql) {
            QMutexLocker locker(&lock);
            statements.append(sql.section(u' ', 0, 0));
        });
        // The worker appends while this thread looks: a copy taken under the lock.
        const auto traced = [&] {
            QMutexLocker locker(&lock);
            return statements;
        };
        SongList songs;
        for (int index = 0; index < 3; ++index) {
            auto song = std::make_shared<Song>();
            song->trackName = QStringLiteral("T%1").arg(index);
            song->path = QStringLiteral("/m/%1.mp3").arg(index);
            songs.push_back(song);
        }
        // Three rows 600 ms apart: past 2 s after the first one, nothing may have been written yet.
        QElapsedTimer sinceFirst;
        QElapsedTimer sinceLast;
        sinceFirst.start();
        for (int index = 0; index < 3; ++index) {
            if (index > 0)
                QTest::qWait(600);
            store.scheduleUpsert(songs[size_t(index)], 1000 + index, 10);
            sinceLast.start();
        }
        QCOMPARE(store.pendingUpserts(), 3u);
        while (sinceFirst.elapsed() < 2200)
            QTest::qWait(50);
        if (sinceLast.elapsed() < 1900) // a loaded machine may have slept past the window
            QVERIFY(traced().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(traced(), QStringList({"BEGIN", "INSERT", "INSERT", "INSERT", "COMMIT"}), 3000);
        QCOMPARE(store.pendingUpserts(), 0u);
        database->setStatementTrace({});
        auto counting = database->countTracks();
        counting.waitForFinished();
        QCOMPARE(counting.result(), 3);
    }
};

LUMETRA_TEST_MAIN_WITH(TestLibraryStore, QCoreApplication)
#include "tst_librarystore.moc"
