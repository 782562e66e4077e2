/*
 * Lets a position poll ask a scripted page how far the song has got, and checks how long it waits
 * between turns and what the progress bar would show. makePlayer builds a player whose page is
 * either ready or held in its start, the test scripts the page's answers or state, and setPlayer
 * then sets the poll going. Most results are read once a turn has ended, since the poll runs on
 * the event loop.
 */
#include "core/Preferences.h"
#include "playback/PlayerProviderWindows.h"
#include "playback/PlayerScripts.h"
#include "playback/PositionPoll.h"
#include "support/PlayerTestPeer.h"
#include "support/ScriptedWebView.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QSignalSpy>
#include <QtTest>

// The progress bar's poll of the page, on a scripted page.
class TestPositionPoll : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    ScriptedWebView *view = nullptr;
    std::unique_ptr<PlayerProviderWindows> player;

    // With ready false the page's start is held and the player is left waiting for it; cleanup
    // lets such a start finish. The hold has to be set before startPage.
    void makePlayer(bool ready)
    {
        auto scripted = std::make_unique<ScriptedWebView>();
        view = scripted.get();
        view->holdInitialize = !ready;
        player = std::make_unique<PlayerProviderWindows>(preferences, std::move(scripted),
                                                         TestHolders::emptyLibraryPlaylist());
        player->startPage();
        if (ready)
            QTRY_VERIFY(player->isWebViewReady());
        view->scripts.clear();
    }

    int positionScripts() const { return int(view->scripts.count(PlayerScripts::position)); }

private Q_SLOTS:
    void cleanup()
    {
        // A start still held would wait for good and keep its frames past the test.
        if (player && view->holdInitialize && !player->isWebViewReady()) {
            view->finishInitialize();
            QTRY_VERIFY(player->isWebViewReady());
        }
        player.reset();
    }

    void waitsByThePageState_data()
    {
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("page not ready: nothing asked") << false << false << 300;
        QTest::newRow("audio running") << true << true << 120;
        QTest::newRow("paused or stopped") << true << false << 400;
    }
    // The page state is set before setPlayer, so that the first turn already meets it. That turn's
    // signal carries the wait before the next one in milliseconds, 120 with audio running against
    // 400 without.
    void waitsByThePageState()
    {
        QFETCH(bool, ready);
        QFETCH(bool, playing);
        QFETCH(int, waitMs);
        makePlayer(ready);
        PlayerTestPeer::setPageState(*player, playing, false);
        PositionPoll poll;
        QSignalSpy turns(&poll, &PositionPoll::turnEnded);
        poll.setPlayer(player.get());
        QTRY_COMPARE(turns.count(), 1);
        QCOMPARE(turns.first().first().toInt(), waitMs);
        QCOMPARE(positionScripts(), ready ? 1 : 0);
    }

    // The bar's figures for a song of 3:25, as the page reports positions.
    void figures_data()
    {
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<QJsonValue>("answer");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("accessible");
        QTest::newRow("start") << qint64(205000) << QJsonValue(0) << false << "--:--" << "3:25" << 0.0 << 205.0
                               << "Position 0:00";
        // The texts round differently: elapsed cuts 61.7 to 61 and gives 1:01, remaining is 205
        // less 61, or 144, which is 2:24, and the accessible text rounds to 62.
        QTest::newRow("61.7 s") << qint64(205000) << QJsonValue(61.7) << false << "1:01" << "2:24" << 61.7 << 205.0
                                << "Position 1:02";
        // Only the elapsed text follows the page beyond the end; the bar's value and the
        // accessible text stop at 205.
        QTest::newRow("past the end") << qint64(205000) << QJsonValue(206) << false << "3:26" << "--:--" << 205.0
                                      << 205.0 << "Position 3:25";
        // Without a length the maximum is 1, so the value is held to 1 and the accessible text
        // says 0:01, while the elapsed text still shows 1:01.
        QTest::newRow("no length") << qint64(0) << QJsonValue(61.7) << false << "1:01" << "--:--" << 1.0 << 1.0
                                   << "Position 0:01";
        QTest::newRow("starting a track") << qint64(205000) << QJsonValue(61.7) << true << "--:--" << "3:25" << 0.0
                                          << 205.0 << "Position 0:00";
    }
    void figures()
    {
        QFETCH(qint64, durationMs);
        QFETCH(QJsonValue, answer);
        QFETCH(bool, loading);
        makePlayer(true);
        SongPtr current = SongFixtures::song(QStringLiteral("Long"), {{}, {}, {}, durationMs});
        player->setCurrentSong(current);
        view->answers.insert(PlayerScripts::position, answer);
        PositionPoll poll;
        QSignalSpy turns(&poll, &PositionPoll::turnEnded);
        poll.setPlayer(player.get());
        QTRY_COMPARE(turns.count(), 1);
        // Set after the turn, so the poll already has its answer: a track that is loading must
        // show the figures of position 0 even then.
        PlayerTestPeer::setPageState(*player, false, loading);

        QTEST(poll.elapsedText(), "elapsed");
        QTEST(poll.remainingText(), "remaining");
        QTEST(poll.value(), "value");
        QTEST(poll.maximum(), "maximum");
        QCOMPARE(poll.hasLength(), durationMs > 0);
        QTEST(poll.accessibleValue(), "accessible");
    }

    // After a restart the bar shows where the last song stopped while the page cannot be asked yet.
    void startsAtTheStoredPosition()
    {
        preferences.setLastSongTime(42);
        makePlayer(false);
        PositionPoll poll;
        // The position is read straight after this call, with no turn of the event loop, so 42 can
        // come only from the stored time.
        poll.setPlayer(player.get());
        QCOMPARE(poll.position(), 42.0);
        QCOMPARE(poll.elapsedText(), QStringLiteral("0:42"));
        preferences.setLastSongTime(0);
    }

    // Neither text nor a failed script may move the bar; both turns still have to end, or the poll
    // would stop asking.
    void answerThatIsNoNumberKeepsThePosition()
    {
        makePlayer(true);
        view->answers.insert(PlayerScripts::position, 42.0);
        PositionPoll poll;
        QSignalSpy turns(&poll, &PositionPoll::turnEnded);
        poll.setPlayer(player.get());
        QTRY_COMPARE(turns.count(), 1);
        QCOMPARE(poll.position(), 42.0);
        view->answers.insert(PlayerScripts::position, QStringLiteral("soon"));
        QTRY_COMPARE(turns.count(), 2);
        QCOMPARE(poll.position(), 42.0);
        view->failingScripts.append(PlayerScripts::position);
        QTRY_COMPARE(turns.count(), 3);
        QCOMPARE(poll.position(), 42.0);
    }

    // Answers that the bar would show as it is are not announced.
    void announcesOnlyWhatTheBarShows()
    {
        makePlayer(true);
        SongFixtures::Fields fields;
        fields.trackDuration = 205000;
        player->setCurrentSong(SongFixtures::song(QStringLiteral("long"), fields));
        PositionPoll poll;
        poll.setProperty("valueStep", 0.5);
        QSignalSpy turns(&poll, &PositionPoll::turnEnded);
        QSignalSpy changes(&poll, &PositionPoll::positionChanged);
        const auto answer = [&](double seconds) {
            view->answers.insert(PlayerScripts::position, seconds);
            QTRY_COMPARE_WITH_TIMEOUT(turns.count() > 0 && poll.position() == seconds, true, 2000);
            changes.clear();
            turns.clear();
        };
        poll.setPlayer(player.get());
        answer(10.1);
        // From 10.1, the answer 10.3 stays within the half-second step and 10.7 goes past it. 11.0
        // is just 0.3 beyond 10.7 but turns the elapsed text from 0:10 to 0:11. The position
        // itself takes each answer, announced or not.
        for (const auto &[seconds, announced] : {std::pair{10.3, false}, {10.7, true}, {10.9, false}, {11.0, true}}) {
            view->answers.insert(PlayerScripts::position, seconds);
            QTRY_COMPARE(poll.position(), seconds);
            QCOMPARE(changes.count() > 0, announced);
            changes.clear();
        }
    }

    void pollEndsWithTheBar()
    {
        makePlayer(true);
        {
            PositionPoll poll;
            QSignalSpy turns(&poll, &PositionPoll::turnEnded);
            poll.setPlayer(player.get());
            QTRY_COMPARE(turns.count(), 1);
        }
        const int asked = positionScripts();
        // Longer than the longest wait of 400 ms, so a poll that outlived its scope would have
        // asked again by now.
        QTest::qWait(500);
        QCOMPARE(positionScripts(), asked);
    }
};

LUMETRA_TEST_MAIN(TestPositionPoll)
#include "tst_positionpoll.moc"
