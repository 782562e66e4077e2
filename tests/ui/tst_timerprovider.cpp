#include "core/Preferences.h"
#include "playback/PlayerProviderWindows.h"
#include "playback/PlayerScripts.h"
#include "support/ScriptedWebView.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"
#include "ui/TimerProvider.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

// The sleep timer, on a player whose page is a scripted view. Ticks are shortened to 2 ms.
class TestTimerProvider : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    ScriptedWebView *view = nullptr;
    std::unique_ptr<PlayerProviderWindows> player;

    int stopsSent() const { return int(view->scripts.count(PlayerScripts::stopAll)); }

private Q_SLOTS:

    void init()
    {
        auto scripted = std::make_unique<ScriptedWebView>();
        view = scripted.get();
        player = std::make_unique<PlayerProviderWindows>(preferences, std::move(scripted),
                                                         TestHolders::emptyLibraryPlaylist());
        player->startPage();
        QTRY_VERIFY(player->isWebViewReady());
    }

    void cleanup() { player.reset(); }

    void countdownStopsPlaybackAtZero()
    {
        TimerProvider timer(*player, 2ms);
        QSignalSpy secondsChanged(&timer, &TimerProvider::secondsLeftChanged);
        QSignalSpy activeChanged(&timer, &TimerProvider::isActiveChanged);
        timer.startTimer(1);
        QCOMPARE(timer.secondsLeft(), 60);
        QVERIFY(timer.isActive());
        QCOMPARE(secondsChanged.count(), 1);
        QCOMPARE(activeChanged.count(), 1);

        QTRY_VERIFY(!timer.isActive());
        QCOMPARE(timer.secondsLeft(), 0);
        QCOMPARE(secondsChanged.count(), 61);
        QCOMPARE(activeChanged.count(), 2);
        QVERIFY(!timer.hasTicker());
        QTRY_COMPARE(stopsSent(), 1);
        QTest::qWait(20);
        QCOMPARE(secondsChanged.count(), 61);
        QCOMPARE(stopsSent(), 1);
    }

    // The sleep-timer dialog clears the flag: one more tick, then nothing, and no stop.
    void clearedFlagEndsAtTheNextTick()
    {
        TimerProvider timer(*player, 2ms);
        timer.startTimer(1);
        QSignalSpy secondsChanged(&timer, &TimerProvider::secondsLeftChanged);
        QSignalSpy activeChanged(&timer, &TimerProvider::isActiveChanged);
        timer.clearActive();
        QVERIFY(!timer.isActive());
        QCOMPARE(activeChanged.count(), 1);
        QTRY_VERIFY(!timer.hasTicker());
        QCOMPARE(secondsChanged.count(), 1);
        QCOMPARE(activeChanged.count(), 1);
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
        QSignalSpy changed(&timer, &TimerProvider::secondsLeftChanged);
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

    // The dialog's field: digits only, at most what the field holds.
    void startsFromTheFieldsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("secondsLeft"); // 0: nothing starts
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("leading zeros") << QStringLiteral("007") << 420;
        QTest::newRow("longest") << QStringLiteral("999") << 59940;
        QTest::newRow("sign") << QStringLiteral("-5") << 0;
        QTest::newRow("blank inside") << QStringLiteral("1 0") << 0;
        QTest::newRow("other digits") << QStringLiteral("\u0663") << 0; // Arabic-Indic three
    }
    void startsFromTheFieldsText()
    {
        QFETCH(QString, text);
        QFETCH(int, secondsLeft);
        TimerProvider timer(*player, 1h);
        QCOMPARE(timer.startFromText(text), secondsLeft > 0);
        QCOMPARE(timer.isActive(), secondsLeft > 0);
        QCOMPARE(timer.secondsLeft(), secondsLeft);
        if (secondsLeft > 0)
            QCOMPARE(timer.timeLeftText(), QStringLiteral("%1:00").arg(secondsLeft / 60));
    }
};

LUMETRA_TEST_MAIN_WITH(TestTimerProvider, QCoreApplication)
#include "tst_timerprovider.moc"
