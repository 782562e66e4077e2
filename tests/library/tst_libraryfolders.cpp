/*
 * Checks which root folders are kept and when a folder edit or a change on disk leads to a build.
 * The path rules and LibraryFolders are tested on their own first, then through one
 * LibraryProvider that the later tests share and cleanup() empties. Quick edits or disk events
 * have to end in one changed-only build after a delay, so the tests wait for the build that must
 * come and then, for longer than the delay, for one that must not.
 */
#include "app/HolderWiring.h"
#include "core/PathRules.h"
#include "core/Preferences.h"
#include "library/LibraryFolders.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "support/AudioFixtures.h"
#include "support/BuildStarts.h"
#include "support/ScriptedFolderPicker.h"
#include "support/ScriptedWebView.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

int ms(std::chrono::milliseconds duration)
{
    return int(duration.count());
}
}

// The folder list, its deduplication and the builds that folder edits and changes on disk start.
class TestLibraryFolders : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    // Also given to the library, so the waits in the tests follow the delays it really uses.
    const LibraryTiming timing = TestHolders::fastLibraryTiming();
    std::unique_ptr<LibraryProvider> library;
    std::unique_ptr<PlayerProviderWindows> player;

    // A library of one tone in `music`, built once; returns the tone's path for copies.
    QString buildToneLibrary(const QTemporaryDir &music)
    {
        // An empty path tells the caller that the tone failed, since QVERIFY does not fit a
        // function that returns a value. Starting the build here also cancels the rescan that
        // adding the folder scheduled, so a BuildStarts created afterwards does not count it.
        const QString tone = music.filePath(QStringLiteral("tone.mp3"));
        if (!AudioFixtures::makeTone(tone, 0.2))
            return {};
        library->addFolderPath(music.path());
        QCoro::waitFor(library->createLibrary(false));
        return tone;
    }

private Q_SLOTS:
    void initTestCase()
    {
        LibraryParts parts;
        parts.timing = timing;
        library = std::make_unique<LibraryProvider>(preferences, std::move(parts));
        player = std::make_unique<PlayerProviderWindows>(preferences, std::make_unique<ScriptedWebView>(),
                                                         library->libraryPlaylist());
        HolderWiring::connectLibraryToPlayer(*library, *player);
    }

    void cleanup()
    {
        // Runs after each test and each data row, when the test's own temporary folders are
        // already gone. The list is emptied in the library and in the preferences, watch() is
        // called for the empty list, and a build still running may finish before the next test
        // counts starts.
        library->setFolderPaths({});
        preferences.setFolderPaths({});
        library->folders().watch();
        QTRY_VERIFY(!library->isScanning());
    }

    void dedupesRootFolders_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("roots");
        QTest::newRow("win: none") << true << QStringList{} << QStringList{};
        QTest::newRow("win: inner folder") << true << QStringList{"C:\\Music\\Rock", "C:\\Music"}
                                           << QStringList{"C:\\Music"};
        QTest::newRow("win: case and trailing separator") << true << QStringList{"d:\\audio", "D:\\Audio\\"}
                                                           << QStringList{"D:\\Audio"};
        QTest::newRow("win: lower-case parent") << true << QStringList{"C:\\Music\\Live", "c:\\music"}
                                                << QStringList{"c:\\music"};
        QTest::newRow("win: slashes, dots, empty") << true << QStringList{"C:/Music/./Pop/../Pop/", "", "C:\\Music\\Pop"}
                                                   << QStringList{"C:\\Music\\Pop"};
        // A shared beginning is not enough to be inside: "C:\Music-old" starts with "C:\Music" but
        // is a folder beside it.
        QTest::newRow("win: sibling with a longer name") << true << QStringList{"C:\\Music-old", "C:\\Music"}
                                                          << QStringList{"C:\\Music", "C:\\Music-old"};
        QTest::newRow("win: order ignores case") << true << QStringList{"b:\\z", "A:\\y"}
                                                 << QStringList{"A:\\y", "b:\\z"};
        QTest::newRow("win: shares") << true << QStringList{"\\\\nas\\music\\a", "\\\\NAS\\Music"}
                                     << QStringList{"\\\\NAS\\Music"};
        QTest::newRow("posix: inner folder") << false << QStringList{"/music/rock", "/music"} << QStringList{"/music"};
        QTest::newRow("posix: case matters") << false << QStringList{"/music", "/Music/live"}
                                             << QStringList{"/Music/live", "/music"};
        QTest::newRow("posix: separators and dots") << false << QStringList{"/music//", "/music/./a/..", ""}
                                                    << QStringList{"/music"};
        // In plain text order '-' comes before '/', so "/music-old" lands between "/music" and
        // "/music/a". Comparing a path only with the root kept last would miss that "/music/a"
        // lies inside "/music".
        QTest::newRow("posix: sibling with a longer name") << false << QStringList{"/music/a", "/music-old", "/music"}
                                                            << QStringList{"/music", "/music-old"};
    }
    void dedupesRootFolders()
    {
        QFETCH(bool, windows);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, roots);
        QCOMPARE(LibraryFolders::dedupeRoots(paths, windows ? PathRules::windows() : PathRules::posix()), roots);
    }

    // The folder part alone: a change on disk while a build runs waits for the build's end, and a
    // build that starts makes a pending rescan after a folder edit needless.
    void changeDuringABuildWaitsForItsEnd()
    {
        QTemporaryDir music;
        LibraryFolders folders({music.path()}, timing);
        QSignalSpy due(&folders, &LibraryFolders::rescanDue);
        folders.watch();

        folders.setBuildRunning(true);
        // Opening for writing creates the file, and the temporary QFile closes it at once; the new
        // entry is the change in the watched folder.
        QVERIFY(QFile(music.filePath(QStringLiteral("a.mp3"))).open(QIODevice::WriteOnly));
        QTest::qWait(2 * ms(timing.folderEventDelay));
        QCOMPARE(due.count(), 0);
        // Taking the note also clears it, so the second call finds nothing and one change cannot
        // be acted on twice.
        QVERIFY(folders.takeChangeDuringBuild());
        QVERIFY(!folders.takeChangeDuringBuild());

        folders.setBuildRunning(false);
        QVERIFY(QFile(music.filePath(QStringLiteral("b.mp3"))).open(QIODevice::WriteOnly));
        // With no build running, the same kind of change is signalled by itself and leaves no note
        // behind.
        QTRY_COMPARE(due.count(), 1);
        QVERIFY(!folders.takeChangeDuringBuild());
    }

    void buildStartCancelsAPendingRescan()
    {
        LibraryFolders folders({QStringLiteral("/music")}, timing);
        QSignalSpy due(&folders, &LibraryFolders::rescanDue);
        folders.scheduleRescan();
        // Shows first that a scheduled rescan does arrive, so the silence after the second one can
        // be put down to the build start.
        QTRY_COMPARE(due.count(), 1);

        folders.scheduleRescan();
        folders.setBuildRunning(true);
        QTest::qWait(3 * ms(timing.folderEditDelay));
        QCOMPARE(due.count(), 1);
    }

    void pickFolderAddsANewFolderOnce()
    {
        QTemporaryDir music;
        // The picker gives these answers in turn: a folder, a cancelled dialog, and the same
        // folder again.
        library->setFolderPicker(std::make_unique<ScriptedFolderPicker>(
            QList<std::optional<QString>>{music.path(), std::nullopt, music.path()}));
        BuildStarts builds(*library);

        QCoro::waitFor(library->pickFolder());
        QCOMPARE(library->folderPaths(), QStringList{music.path()});
        QCOMPARE(preferences.folderPaths(), QStringList{music.path()});
        QVERIFY(!library->showLibraryDialog());
        QTRY_COMPARE(builds.changedOnly(), 1);
        QTRY_VERIFY(!library->isScanning());

        QCoro::waitFor(library->pickFolder()); // cancelled
        QCoro::waitFor(library->pickFolder()); // already listed
        QTest::qWait(3 * ms(timing.folderEditDelay));
        QCOMPARE(library->folderPaths(), QStringList{music.path()});
        QCOMPARE(builds.changedOnly(), 1);
    }

    void removingFoldersRebuildsOrEmpties()
    {
        // Neither folder has to exist, as the test needs only their names in the list. The two
        // additions and the first removal follow each other without the event loop running, and
        // together they end in one build.
        library->addFolderPath(QStringLiteral("/first"));
        library->addFolderPath(QStringLiteral("/second"));
        BuildStarts builds(*library);
        QSignalSpy dialogRequests(&*library, &LibraryProvider::libraryDialogRequested);

        library->removeFolder(QStringLiteral("/first"));
        QCOMPARE(preferences.folderPaths(), QStringList{"/second"});
        // Half the delay is too short for the build to start, which shows that the removal puts it
        // off and does not start it directly.
        QTest::qWait(ms(timing.folderEditDelay) / 2);
        QCOMPARE(builds.changedOnly(), 0);
        QTRY_COMPARE(builds.changedOnly(), 1);
        QTRY_VERIFY(!library->isScanning());

        // Put in by hand, so that removing the last folder has a song to clear.
        auto song = std::make_shared<Song>();
        song->path = QStringLiteral("/second/x.mp3");
        library->lists().appendSong(song);
        library->removeFolder(QStringLiteral("/second"));
        QVERIFY(library->folderPaths().isEmpty());
        QVERIFY(library->allSongList().empty());
        QVERIFY(library->showLibraryDialog());
        QVERIFY(library->libraryLoaded());
        QCOMPARE(library->songCount(), 0);
        // Asked for once, only by the last folder's removal; the screen's take clears it.
        QCOMPARE(dialogRequests.count(), 1);
        QVERIFY(library->takeLibraryDialogRequest());
        QVERIFY(!library->showLibraryDialog());
        QVERIFY(!library->takeLibraryDialogRequest());
        QTest::qWait(3 * ms(timing.folderEditDelay));
        QCOMPARE(builds.changedOnly(), 1);
    }

    void burstOfSavesGivesOneChangedOnlyBuild()
    {
        QTemporaryDir music;
        const QString tone = buildToneLibrary(music);
        QVERIFY(!tone.isEmpty());

        BuildStarts builds(*library);
        QElapsedTimer sinceLastSave;
        // Fifty saves 15 ms apart last at least 750 ms. qWait() runs the event loop, so the
        // watcher's events can arrive during the burst and a build that came too early would be
        // counted.
        for (int i = 0; i < 50; ++i) {
            QVERIFY(QFile::copy(tone, music.filePath(QStringLiteral("saved%1.mp3").arg(i))));
            QTest::qWait(15);
        }
        sinceLastSave.start();
        QTRY_COMPARE(builds.changedOnly(), 1);
        // A tenth of the delay is allowed off, since Qt's coarse timers may fire a little early
        // and the clock starts only after the wait that follows the last copy.
        QVERIFY(sinceLastSave.elapsed() >= ms(timing.folderEventDelay) * 9 / 10);
        QTRY_VERIFY(!library->isScanning());
        QTest::qWait(2 * ms(timing.folderEventDelay));
        QCOMPARE(builds.all(), 1);
    }

    void saveDuringABuildGivesOneMoreBuildAfterIt()
    {
        QTemporaryDir music;
        const QString tone = buildToneLibrary(music);
        QVERIFY(!tone.isEmpty());

        BuildStarts builds(*library);
        auto build = library->createLibrary(true);
        // The build is under way but not finished, so this file may come too late for it and needs
        // the follow-up.
        QVERIFY(QFile::copy(tone, music.filePath(QStringLiteral("during.mp3"))));
        QCoro::waitFor(std::move(build));
        // One is the build started above, the other the follow-up; the wait after them would bring
        // out a third.
        QTRY_COMPARE(builds.changedOnly(), 2);
        QTRY_VERIFY(!library->isScanning());
        QTest::qWait(2 * ms(timing.folderEventDelay));
        QCOMPARE(builds.changedOnly(), 2);
    }
};

LUMETRA_TEST_MAIN_WITH(TestLibraryFolders, QCoreApplication)
#include "tst_libraryfolders.moc"
