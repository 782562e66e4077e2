#include "app/HolderWiring.h"
#include "artwork/ArtworkService.h"
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "support/AudioFixtures.h"
#include "support/BuildStarts.h"
#include "support/PreferenceFixtures.h"
#include "support/ScriptedFolderPicker.h"
#include "support/ScriptedWebView.h"
#include "support/SignalLog.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"
#include "ui/OnboardingCoordinator.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Step = OnboardingCoordinator::OnboardingStep;
using Status = OnboardingCoordinator::OnboardingStepStatus;

namespace {
QCoro::Task<> noPause(std::chrono::milliseconds)
{
    co_return;
}

// The status of `step` at each notification of the coordinator.
class StatusTrail
{
public:
    StatusTrail(const OnboardingCoordinator &coordinator, Step step)
    {
        const auto signal = step == Step::libraryScan ? &OnboardingCoordinator::libraryScanStatusChanged
                                                      : &OnboardingCoordinator::artworkSyncStatusChanged;
        QObject::connect(&coordinator, signal, &m_context,
                         [this, &coordinator, step] { m_statuses.append(coordinator.statuses()[step]); });
    }
    const QList<Status> &statuses() const { return m_statuses; }

private:
    QObject m_context;
    QList<Status> m_statuses;
};
}

// The first-run flow: its steps' statuses, the stored progress and the builds it starts.
class TestOnboardingCoordinator : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    const LibraryTiming timing = TestHolders::fastLibraryTiming();
    LibraryProvider *library = nullptr;
    std::unique_ptr<PlayerProviderWindows> player;
    std::unique_ptr<ArtworkService> artwork;
    QTemporaryDir music;

    std::unique_ptr<OnboardingCoordinator> makeCoordinator()
    {
        return std::make_unique<OnboardingCoordinator>(preferences, *library, *artwork);
    }

private Q_SLOTS:
    void initTestCase()
    {
        LibraryParts parts;
        parts.timing = timing;
        library = new LibraryProvider(preferences, std::move(parts), this);
        player = std::make_unique<PlayerProviderWindows>(preferences, std::make_unique<ScriptedWebView>(),
                                                         library->libraryPlaylist());
        HolderWiring::connectLibraryToPlayer(*library, *player);
        QTRY_VERIFY(library->libraryLoaded()); // the library's own start-up load settles first
        ArtworkTiming timing;
        timing.pause = noPause;
        artwork = std::make_unique<ArtworkService>(preferences, timing);
        QVERIFY(AudioFixtures::makeTone(music.filePath(QStringLiteral("tone.mp3")), 0.2));
    }

    void init() { PreferenceFixtures::clear(preferences); }

    void cleanup()
    {
        library->setFolderPaths({});
        library->folders().watch();
        QTRY_VERIFY(!library->isScanning());
    }

    void cleanupTestCase()
    {
        player.reset();
        // Written now: the store would write what is pending when it is destroyed, after the
        // test's home is gone, and leave a folder behind.
        preferences.sync();
    }

    void freshInstallStartsPending()
    {
        auto coordinator = makeCoordinator();
        QCOMPARE(coordinator->libraryScanStatus(), Status::pending);
        QCOMPARE(coordinator->artworkSyncStatus(), Status::pending);
        QCOMPARE(coordinator->lastError(), std::nullopt);
        QVERIFY(!coordinator->canSyncArtwork());

        // "Sync Artwork" does nothing before the library is built.
        SignalLog announced(*coordinator, OnboardingCoordinator::staticMetaObject);
        QCoro::waitFor(coordinator->syncArtwork());
        QCOMPARE(coordinator->artworkSyncStatus(), Status::pending);
        QCOMPARE(announced.take(), QStringList());
    }

    void cancelledPickerLeavesTheStepPending()
    {
        auto coordinator = makeCoordinator();
        auto picker = std::make_unique<ScriptedFolderPicker>(QList<std::optional<QString>>{std::nullopt});
        const ScriptedFolderPicker &asked = *picker;
        library->setFolderPicker(std::move(picker));
        StatusTrail trail(*coordinator, Step::libraryScan);

        QCoro::waitFor(coordinator->_pickFolderAndScan());
        QCOMPARE(asked.picks(), 1);
        QCOMPARE(coordinator->libraryScanStatus(), Status::pending);
        QVERIFY(trail.statuses().isEmpty());
        QVERIFY(!preferences.onboardingLibraryScanCompleted());
    }

    void chosenFolderIsBuiltThenArtworkSynced()
    {
        preferences.setLastOnboardingError(QStringLiteral("Library scan failed: an earlier run"));
        auto coordinator = makeCoordinator();
        QCOMPARE(coordinator->lastErrorText(), QStringLiteral("Library scan failed: an earlier run"));
        library->setFolderPicker(
            std::make_unique<ScriptedFolderPicker>(QList<std::optional<QString>>{music.path()}));
        StatusTrail scanTrail(*coordinator, Step::libraryScan);
        BuildStarts builds(*library);

        QCoro::waitFor(coordinator->_pickFolderAndScan());
        QCOMPARE(scanTrail.statuses().front(), Status::inProgress);
        QCOMPARE(coordinator->libraryScanStatus(), Status::success);
        QCOMPARE(library->allSongList().size(), size_t(1));
        // The picker's own rescan gives way to the step's build.
        QTest::qWait(3 * int(timing.folderEditDelay.count()));
        QCOMPARE(builds.all(), 1);
        QVERIFY(preferences.onboardingLibraryScanCompleted());
        QCOMPARE(coordinator->lastError(), std::nullopt);
        QCOMPARE(preferences.lastOnboardingError(), std::nullopt);
        QVERIFY(coordinator->canSyncArtwork());

        preferences.setOnboardingArtworkSyncSkipped(true);
        StatusTrail artworkTrail(*coordinator, Step::artworkSync);
        QCoro::waitFor(coordinator->syncArtwork());
        // The step's status is announced as it changes: started, then done.
        QCOMPARE(artworkTrail.statuses(), QList<Status>({Status::inProgress, Status::success}));
        QVERIFY(preferences.onboardingArtworkSyncCompleted());
        QVERIFY(!preferences.onboardingArtworkSyncSkipped());
    }

    // A build already runs when the folder is chosen: the step's build is queued behind it, and the
    // step succeeds only once that build has ended, with the songs it found.
    void scanQueuedBehindABuildSucceedsWithItsCount()
    {
        auto coordinator = makeCoordinator();
        library->setFolderPicker(
            std::make_unique<ScriptedFolderPicker>(QList<std::optional<QString>>{music.path()}));
        struct Library
        {
            bool scanning;
            qint64 songs;
        };
        std::optional<Library> atSuccess;
        connect(coordinator.get(), &OnboardingCoordinator::libraryScanStatusChanged, this, [&] {
            if (!atSuccess && coordinator->libraryScanStatus() == Status::success)
                atSuccess = Library{library->isScanning(), library->songCount()};
        });
        BuildStarts builds(*library);

        QTemporaryDir empty;
        library->addFolderPath(empty.path());
        auto running = library->createLibrary(false);
        QVERIFY(library->isScanning());
        QCoro::waitFor(coordinator->_pickFolderAndScan());
        QVERIFY(running.isReady());
        QVERIFY(atSuccess);
        QVERIFY(!atSuccess->scanning);
        QCOMPARE(atSuccess->songs, 1);
        QTest::qWait(3 * int(timing.folderEditDelay.count()));
        QCOMPARE(builds.all(), 2);
    }

    void skipAndFinishAreStored()
    {
        preferences.setOnboardingLibraryScanCompleted(true);
        auto coordinator = makeCoordinator();
        QSignalSpy changed(coordinator.get(), &OnboardingCoordinator::artworkSyncStatusChanged);
        coordinator->skipArtwork();
        QCOMPARE(coordinator->artworkSyncStatus(), Status::skipped);
        QVERIFY(preferences.onboardingArtworkSyncSkipped());
        QVERIFY(!preferences.onboardingCompleted());
        coordinator->finish();
        QVERIFY(preferences.onboardingCompleted());
        QCOMPARE(changed.count(), 1);

        // The next start shows the same state.
        QCOMPARE(makeCoordinator()->artworkSyncStatus(), Status::skipped);
    }

    void refreshReadsTheStoredProgress_data()
    {
        QTest::addColumn<bool>("libraryDone");
        QTest::addColumn<bool>("artworkDone");
        QTest::addColumn<bool>("artworkSkipped");
        QTest::addColumn<Status>("libraryStatus");
        QTest::addColumn<Status>("artworkStatus");
        QTest::newRow("nothing done") << false << false << false << Status::pending << Status::pending;
        QTest::newRow("library built") << true << false << false << Status::success << Status::pending;
        QTest::newRow("artwork skipped") << true << false << true << Status::success << Status::skipped;
        QTest::newRow("completed wins over skipped") << true << true << true << Status::success << Status::success;
    }
    void refreshReadsTheStoredProgress()
    {
        QFETCH(bool, libraryDone);
        QFETCH(bool, artworkDone);
        QFETCH(bool, artworkSkipped);
        QFETCH(Status, libraryStatus);
        QFETCH(Status, artworkStatus);
        auto coordinator = makeCoordinator();
        preferences.setOnboardingLibraryScanCompleted(libraryDone);
        preferences.setOnboardingArtworkSyncCompleted(artworkDone);
        preferences.setOnboardingArtworkSyncSkipped(artworkSkipped);
        SignalLog announced(*coordinator, OnboardingCoordinator::staticMetaObject);
        coordinator->refreshFromState();
        QCOMPARE(announced.take(), QStringList({"artworkSyncStatusChanged", "lastErrorChanged", "libraryScanStatusChanged"}));
        QCOMPARE(coordinator->libraryScanStatus(), libraryStatus);
        QCOMPARE(coordinator->artworkSyncStatus(), artworkStatus);
    }

    void skipAfterACompletedPassLastsUntilRestart()
    {
        preferences.setOnboardingLibraryScanCompleted(true);
        preferences.setOnboardingArtworkSyncCompleted(true);
        auto coordinator = makeCoordinator();
        coordinator->skipArtwork();
        QCOMPARE(coordinator->artworkSyncStatus(), Status::skipped);
        QCOMPARE(makeCoordinator()->artworkSyncStatus(), Status::success);
    }

    void failureIsShownAndOutlivesTheRun()
    {
        auto coordinator = makeCoordinator();
        coordinator->_setFailure(Step::libraryScan, QStringLiteral("Library scan failed: disk gone"));
        QCOMPARE(coordinator->libraryScanStatus(), Status::failed);
        QCOMPARE(coordinator->lastErrorText(), QStringLiteral("Library scan failed: disk gone"));
        QCOMPARE(preferences.lastOnboardingError(), QStringLiteral("Library scan failed: disk gone"));

        // The failed mark is not stored; the message is, until a step succeeds.
        auto restarted = makeCoordinator();
        QCOMPARE(restarted->libraryScanStatus(), Status::pending);
        QCOMPARE(restarted->lastErrorText(), QStringLiteral("Library scan failed: disk gone"));
        restarted->_clearError();
        QCOMPARE(restarted->lastError(), std::nullopt);
        QCOMPARE(preferences.lastOnboardingError(), std::nullopt);
    }
};

LUMETRA_TEST_MAIN(TestOnboardingCoordinator)
#include "tst_onboardingcoordinator.moc"
