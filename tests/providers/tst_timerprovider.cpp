#include "core/Preferences.h"
#include "providers/PlayerProviderWindows.h"
#include "providers/PlayerScripts.h"
#include "providers/TimerProvider.h"
#include "support/ScriptedWebView.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

// The sleep timer, on a player whose page is a scripted view. Ticks are shortened to 2 ms.
class TestTimerProvider : public QObject
{
    Q_OBJECT

    ScriptedWebView *view = nullptr;
    std::unique_ptr<PlayerProviderWindows> player;

    int stopsSent() const { return int(view->scripts.count(PlayerScripts::stopAll)); }

private Q_SLOTS:
    void initTestCase() { Preferences::load(); }

    void init()
    {
        auto scripted = std::make_unique<ScriptedWebView>();
        // The player takes ownership of the view in the next step, so this plain pointer is taken
        // first. It is valid only until cleanup() resets the player.
        view = scripted.get();
        player = std::make_unique<PlayerProviderWindows>(std::move(scripted), TestHolders::emptyLibraryPlaylist());
        QTRY_VERIFY(player->isWebViewReady());
    }

    void cleanup() { player.reset(); }

    void countdownStopsPlaybackAtZero()
    {
        TimerProvider timer(*player, 2ms);
        QSignalSpy changed(&timer, &TimerProvider::changed);
        timer.startTimer(1);
        QCOMPARE(timer.secondsLeft(), 60);
        QVERIFY(timer.isActive());
        QCOMPARE(changed.count(), 1);

        QTRY_VERIFY(!timer.isActive());
        QCOMPARE(timer.secondsLeft(), 0);
        QCOMPARE(changed.count(), 61);
        QVERIFY(!timer.hasTicker());
        QTRY_COMPARE(stopsSent(), 1);
        QTest::qWait(20);
        QCOMPARE(changed.count(), 61);
        QCOMPARE(stopsSent(), 1);
    }

    // The sleep-timer dialog clears the flag: one more tick, then nothing, and no stop.
    void clearedFlagEndsAtTheNextTick()
    {
        TimerProvider timer(*player, 2ms);
        timer.startTimer(1);
        QSignalSpy changed(&timer, &TimerProvider::changed);
        timer.clearActive();
        QVERIFY(!timer.isActive());
        QCOMPARE(changed.count(), 1);
        QTRY_VERIFY(!timer.hasTicker());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(timer.secondsLeft(), 59);
        QTest::qWait(20);
        QCOMPARE(timer.secondsLeft(), 59);
        QCOMPARE(stopsSent(), 0);
    }

    void restartReplacesAndStopCancels()
    {
        TimerProvider timer(*player, 2ms);
        timer.startTimer(1);
        QTRY_VERIFY(timer.secondsLeft() < 55);
        timer.startTimer(2);
        QCOMPARE(timer.secondsLeft(), 120);
        QSignalSpy changed(&timer, &TimerProvider::changed);
        QTest::qWait(30);
        const int ticks = int(changed.count());
        QCOMPARE(timer.secondsLeft(), 120 - ticks); // one ticker: one second per tick

        timer.stopTimer();
        QVERIFY(!timer.isActive());
        QVERIFY(!timer.hasTicker());
        timer.startTimer(0);
        QVERIFY(!timer.isActive());
        QTest::qWait(20);
        QCOMPARE(stopsSent(), 0);
    }
};

LUMETRA_TEST_MAIN_WITH(TestTimerProvider, QCoreApplication)
#include "tst_timerprovider.moc"
