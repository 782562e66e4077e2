/*
 * Runs a library build directly over a temporary folder of real audio and checks the lists, the
 * metadata cache and the database rows it leaves. The audio is made once and shared by the tests,
 * while init gives each test new holders and a new database. walk blocks until the build's
 * coroutine is done, so the checks after it see a finished state.
 */
#include "library/AudioDurationHost.h"
#include "library/LibraryBuild.h"
#include "library/NativeHostChannel.h"
#include "support/AudioFixtures.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The build on its own, over real lists, metadata, store and folders: what one walk counts, reads,
// keeps and drops. Queued builds, unreachable roots and the player are the library's tests.
class TestLibraryWalk : public QObject
{
    Q_OBJECT

    const LibraryTiming timing = TestHolders::fastLibraryTiming();
    // Declared above the holders, so that it is destroyed after the metadata that is handed it.
    NativeHostChannel hostChannel{NativeHostChannel::orvanneName};
    QTemporaryDir home;
    QTemporaryDir music;
    std::unique_ptr<LibraryDatabase> database;
    std::unique_ptr<LibraryLists> lists;
    std::unique_ptr<LibraryMetadata> metadata;
    std::unique_ptr<LibraryStore> store;
    std::unique_ptr<LibraryFolders> folders;
    std::unique_ptr<LibraryBuild> build;

    QString file(const QString &name) const { return music.filePath(name); }

    qint64 rowCount() { return database->countTracks().result(); }

    // The counts are cleared before each run, so in a test with two walks they tell of the second
    // one alone.
    void walk(bool changedOnly)
    {
        build->resetCounts();
        QCoro::waitFor(build->run(changedOnly, false));
    }

private Q_SLOTS:
    void initTestCase()
    {
        AudioDurationHost::install(hostChannel);
        QVERIFY(QDir(music.path()).mkpath(QStringLiteral("Live")));
        for (const char *name : {"b.mp3", "Live/a.flac"})
            QVERIFY(AudioFixtures::makeTone(file(QString::fromLatin1(name)), 0.2));
        QFile notes(file(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not audio");
    }

    void init()
    {
        QFile::remove(MetadataCacheFile::path()); // every walk starts by reading the tags
        // Named after the running test, because home lasts for the whole run and rows left by one
        // test would show up in the next.
        database = std::make_unique<LibraryDatabase>(home.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".db")));
        lists = std::make_unique<LibraryLists>();
        metadata = std::make_unique<LibraryMetadata>(*lists, hostChannel, nullptr, nullptr, timing);
        store = std::make_unique<LibraryStore>(*database, timing);
        folders = std::make_unique<LibraryFolders>(QStringList{music.path()}, timing);
        build = std::make_unique<LibraryBuild>(*lists, *metadata, *store, *folders, timing, nullptr);
    }

    void cleanup()
    {
        // Goes down in the reverse order of init: the build first, as it was given the other
        // holders, and the database last.
        build.reset();
        folders.reset();
        store.reset();
        metadata.reset();
        lists.reset();
        database.reset();
    }

    void countsReadsAndOrdersWhatItFinds()
    {
        QSignalSpy progressed(build.get(), &LibraryBuild::progressed);
        walk(false);
        QCOMPARE(build->foundFolders(), 1);
        QCOMPARE(build->foundFiles(), 2);
        QCOMPARE(build->scannedFiles(), 2);
        QCOMPARE(SongFixtures::titles(lists->songs()), QStringList({"a", "b"}));
        QCOMPARE(SongFixtures::titles(lists->displayedSongs()), SongFixtures::titles(lists->songs()));
        QCOMPARE(lists->songs().front()->albumName, QStringLiteral("Live")); // untagged: named after its folder
        QCOMPARE(lists->albums().size(), 2u);
        QCOMPARE(metadata->cache().size(), 2);
        QCOMPARE(rowCount(), 2);
        const int announcements = int(progressed.count());
        // Three progress intervals leave time for a timer that is still running to fire again.
        QTest::qWait(3 * int(timing.progressInterval.count()));
        QCOMPARE(progressed.count(), announcements); // the notifications end with the walk
    }

    // A changed-only walk keeps the unchanged song's record, and drops the song, the cache entry
    // and the row of a file that is gone.
    void changedOnlyWalkDropsWhatIsGone()
    {
        walk(false);
        // SongPtr is a shared pointer, so the comparison after the second walk passes only for
        // this very object, not for an equal song read again.
        const SongPtr kept = lists->songs().front();
        const QString gone = file(QStringLiteral("b.mp3"));
        // Kept outside the walked folder and copied back at the end, since the audio is shared
        // with the other tests.
        QVERIFY(QFile::copy(gone, home.filePath(QStringLiteral("b.mp3"))));
        QVERIFY(QFile::remove(gone));

        walk(true);
        QCOMPARE(lists->songs(), SongList{kept});
        QVERIFY(!metadata->cache().find(gone));
        QCOMPARE(rowCount(), 1);
        QCOMPARE(build->scannedFiles(), 1);
        QVERIFY(QFile::copy(home.filePath(QStringLiteral("b.mp3")), gone));
    }
};

LUMETRA_TEST_MAIN_WITH(TestLibraryWalk, QCoreApplication)
#include "tst_librarywalk.moc"
