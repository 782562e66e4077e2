/*
 * Runs the Windows player against a scripted web view that records the scripts sent to it, and
 * checks both directions of the traffic between player and page, plus the local HTTP server that
 * hands out the audio files. Tests build their own Bridge on one shared Preferences object, act on
 * the player, then read the view's record, the player's state and the stored preference. Because
 * that object is shared, init() sets its frequency index back to 7 before every test and every
 * data row. Coroutine calls are driven to their end with runToEnd() before anything is checked.
 */
#include "core/Frequencies.h"
#include "core/Preferences.h"
#include "playback/AudioFileServer.h"
#include "playback/PlayerProviderWindows.h"
#include "playback/PlayerScripts.h"
#include "support/PlayerTestPeer.h"
#include "support/RawHttp.h"
#include "support/ScriptedWebView.h"
#include "support/SignalLog.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QCoroTask>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Tail of the line the player prints for each page message. pageMessages() expects the whole line,
// so the leading space and the number of dashes must match the player's output exactly.
const QString dashes = QStringLiteral(" -------------------------------------");

// A player on a scripted view; `configure` prepares the view before the player starts.
struct Bridge
{
    // Borrowed: the constructor moves ownership into the player, so this pointer may be used only
    // while the player lives.
    ScriptedWebView *view;
    std::unique_ptr<PlayerProviderWindows> player;

    // With atOnce the constructor calls startPage() itself; with onFirstUse the page stays
    // unstarted until a call on the player needs it.
    enum class PageStart { atOnce, onFirstUse };

    explicit Bridge(Preferences &preferences, const std::function<void(ScriptedWebView &)> &configure = {},
                    PageStart start = PageStart::atOnce)
    {
        // The raw pointer has to be taken before the move below, which leaves `scripted` empty.
        // `configure` runs before startPage() because flags such as holdInitialize and
        // failInitialize must be set before the view initialises.
        auto scripted = std::make_unique<ScriptedWebView>();
        view = scripted.get();
        if (configure)
            configure(*view);
        player = std::make_unique<PlayerProviderWindows>(preferences, std::move(scripted),
                                                         TestHolders::emptyLibraryPlaylist());
        if (start == PageStart::atOnce)
            player->startPage();
    }
};

// Blocks the test until the coroutine has finished, running the event loop meanwhile if it
// suspends, so queued work can also be delivered during the call.
void runToEnd(QCoro::Task<> task)
{
    QCoro::waitFor(std::move(task));
}
}

class TestPlayerBridge : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

private Q_SLOTS:
    void initTestCase()
    {
    }

    // Qt Test calls this before each test function and again before each data row. Tests such as
    // setPitch() store another index in the shared preferences, and later ones rely on 7, the
    // index whose start-up script is speed(1.027272727).
    void init()
    {
        preferences.setFrequencyIndex(7);
    }

    void startUpLoadsThePageAndSendsTheStoredSpeed()
    {
        // Holding the initialisation keeps the view unfinished, so the state before readiness can
        // be checked before finishInitialize() lets the start-up go on.
        Bridge bridge(preferences, [](ScriptedWebView &view) { view.holdInitialize = true; });
        QSignalSpy changed(bridge.player.get(), &PlayerProvider::isWebViewReadyChanged);
        QVERIFY(!bridge.player->isWebViewReady());
        QVERIFY(bridge.view->scripts.isEmpty());

        bridge.view->finishInitialize();
        // Readiness may arrive through the event loop, hence the waiting form of the check.
        QTRY_VERIFY(changed.count() >= 1);
        QVERIFY(bridge.player->isWebViewReady());
        QVERIFY(bridge.view->transparent);
        QVERIFY(bridge.view->popupsDenied);
        QFile page(QStringLiteral(":/playback/page/windows_player.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QCOMPARE(bridge.view->loadedHtml, QString::fromUtf8(page.readAll()));
        QCOMPARE(bridge.view->startupScripts, QStringList{QStringLiteral("libsamplerate")});
        QCOMPARE(bridge.view->scripts, QStringList{QStringLiteral("speed(1.027272727);")});
        QCOMPARE(bridge.player->frequencyIndex(), 7);

        // The address must be the loopback host, a port and a path of exactly 32 lowercase hex
        // digits. The captured port is then compared with the one the server object reports.
        const QRegularExpression urlForm(QStringLiteral("^http://127\\.0\\.0\\.1:(\\d+)/[0-9a-f]{32}$"));
        const auto match = urlForm.match(bridge.player->serverUrl());
        QVERIFY2(match.hasMatch(), qPrintable(bridge.player->serverUrl()));
        QCOMPARE(match.captured(1).toUShort(), bridge.player->audioServer().port());
        QVERIFY(bridge.player->isWebViewInitialized());
    }

    // The app starts the page after its first screen: a stop before that sends nothing, and
    // whatever needs the page sooner starts it without losing what it sends.
    void aPageNotStartedYetStartsOnFirstUse()
    {
        preferences.setFrequencyIndex(7);
        Bridge bridge(preferences, {}, Bridge::PageStart::onFirstUse);
        bridge.player->stop();
        // Gives a start that stop() might have queued the chance to run, so the two checks below
        // would notice it.
        QCoreApplication::processEvents();
        QVERIFY(!bridge.view->isInitialized());
        QVERIFY(bridge.view->scripts.isEmpty());

        // The pitch change starts the page, and the start-up sends the stored speed first:
        // speed(1.027272727) for index 7, then speed(1.004090909) for index 3. The reverse order
        // would leave the page at the old speed.
        runToEnd(bridge.player->setPitch(3));
        QVERIFY(bridge.player->isWebViewReady());
        QCOMPARE(bridge.view->scripts, (QStringList{PlayerScripts::speed(Frequencies::speedRatio[7]),
                                                    PlayerScripts::speed(Frequencies::speedRatio[3])}));
        QCOMPARE(bridge.player->frequencyIndex(), 3);
    }

    // A view that cannot start: the error is printed, the pitch is still applied, nothing is sent.
    void failedViewStillAppliesThePitch()
    {
        // Must be registered before the Bridge is built, since its constructor starts the page and
        // so triggers the warning. Qt Test also fails the test if the message never comes.
        QTest::ignoreMessage(QtWarningMsg, "Error: scripted initialisation failure");
        preferences.setFrequencyIndex(5);
        Bridge bridge(preferences, [](ScriptedWebView &view) { view.failInitialize = true; });
        QVERIFY(!bridge.player->isWebViewReady());
        QVERIFY(bridge.view->scripts.isEmpty());
        QCOMPARE(preferences.frequencyIndex(), 5);

        // Without a usable page the call must still complete and update both the player and the
        // preferences.
        runToEnd(bridge.player->setPitch(2));
        bridge.player->stop();
        QCOMPARE(bridge.player->frequencyIndex(), 2);
        QCOMPARE(preferences.frequencyIndex(), 2);
        QVERIFY(bridge.view->scripts.isEmpty());
        // A view that never initialised has nothing to release, so disposing must leave it
        // untouched.
        bridge.player->disposeWebView();
        QVERIFY(!bridge.view->disposed);
    }

    void setPitch_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("script");
        // The position in the list is the frequency index, 0 to 10. Ratios are written with at
        // most ten significant digits and without padding, as in 0.975, but a whole number keeps
        // its decimal point: index 5 gives 1.0.
        const QStringList texts{
            "speed(0.9965454545);", "speed(1.028113636);", "speed(1.010227273);", "speed(1.004090909);",
            "speed(0.9818181818);", "speed(1.0);",         "speed(1.009090909);", "speed(1.027272727);",
            "speed(0.9454545455);", "speed(0.9681818182);", "speed(0.975);"};
        for (int index = 0; index < texts.size(); ++index)
            QTest::addRow("%d", index) << index << texts[index];
    }

    void setPitch()
    {
        QFETCH(int, index);
        QFETCH(QString, script);
        Bridge bridge(preferences);
        // Drops the speed script of the start-up so that only the one from this call is compared.
        bridge.view->scripts.clear();
        const int before = bridge.player->frequencyIndex();
        QSignalSpy changed(bridge.player.get(), &PlayerProvider::frequencyChanged);

        runToEnd(bridge.player->setPitch(index));
        QCOMPARE(bridge.view->scripts, QStringList{script});
        QCOMPARE(bridge.player->frequencyIndex(), index);
        QCOMPARE(preferences.frequencyIndex(), index);
        // Choosing the current index sends its script again but announces no change: row 7 expects
        // 0 signals, the other rows 1.
        QCOMPARE(changed.count(), index == before ? 0 : 1);
    }

    // While the page is not ready, a new pitch is stored and announced at once, and only the
    // script is held back.
    void pitchBeforeReadySendsNothing()
    {
        Bridge bridge(preferences, [](ScriptedWebView &view) { view.holdInitialize = true; });
        QSignalSpy changed(bridge.player.get(), &PlayerProvider::frequencyChanged);
        runToEnd(bridge.player->setPitch(5));
        QVERIFY(bridge.view->scripts.isEmpty());
        QCOMPARE(bridge.player->frequencyIndex(), 5);
        QCOMPARE(preferences.frequencyIndex(), 5);
        QCOMPARE(changed.count(), 1);

        // The start-up then re-applies the index chosen meanwhile.
        bridge.view->finishInitialize();
        // One script for index 5 and none for index 7 shows that the start-up reads the index when
        // the page becomes ready, not when the start began.
        QTRY_COMPARE(bridge.view->scripts, QStringList{QStringLiteral("speed(1.0);")});
    }

    void invalidPitchChangesNothing()
    {
        Bridge bridge(preferences);
        bridge.view->scripts.clear();
        // 11 is the first index past the end of the table. The player must print this message and
        // keep the old index in both places.
        QTest::ignoreMessage(QtDebugMsg, "Ignored frequency index 11");
        runToEnd(bridge.player->setPitch(11));
        QVERIFY(bridge.view->scripts.isEmpty());
        QCOMPARE(bridge.player->frequencyIndex(), 7);
        QCOMPARE(preferences.frequencyIndex(), 7);
    }

    void guardedPathSwallowsFailures()
    {
        // The view records a script even when it makes it fail, so the test can see that stop()
        // sent it and still returned normally.
        Bridge bridge(preferences, [](ScriptedWebView &view) { view.failingScripts = {QStringLiteral("stopAll()")}; });
        SignalLog announced(*bridge.player, PlayerProvider::staticMetaObject);
        bridge.player->stop();
        QCOMPARE(bridge.view->scripts.last(), QStringLiteral("stopAll()"));
        QCOMPARE(announced.take(), QStringList()); // the page reports the stop as "suspended"
        runToEnd(bridge.player->_execScript(QStringLiteral("undefinedFunction()")));
    }

    void stopSendsStopAllAndDisposeReleasesTheView()
    {
        Bridge bridge(preferences);
        bridge.player->stop();
        QCOMPARE(bridge.view->scripts.last(), QStringLiteral("stopAll()"));
        // The view is read after this call, so disposing must release the web view without
        // destroying the object behind the pointer.
        bridge.player->disposeWebView();
        QVERIFY(bridge.view->disposed);
        QVERIFY(!bridge.player->isWebViewInitialized());
    }

    // Every row starts with loading set to true, so true in loadingAfter means the message left it
    // alone. Texts the player doesn't know are printed and change nothing; values that are not
    // strings are printed as compact JSON.
    void pageMessages_data()
    {
        QTest::addColumn<QJsonValue>("message");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<bool>("playingBefore");
        QTest::addColumn<bool>("playingAfter");
        QTest::addColumn<bool>("loadingAfter");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<int>("endings");
        const QStringList none;
        // The order of the names matters: the end of loading is announced before the start of
        // playing.
        QTest::newRow("running") << QJsonValue("running") << "running" << false << true << false
                                 << QStringList{"isLoadingChanged", "isPlayingChanged"} << 0;
        QTest::newRow("suspended") << QJsonValue("suspended") << "suspended" << true << false << true
                                   << QStringList{"isPlayingChanged"} << 0;
        QTest::newRow("songEnded") << QJsonValue("songEnded") << "songEnded" << true << true << true << none << 1;
        QTest::newRow("unknown text") << QJsonValue("paused") << "paused" << true << true << true << none << 0;
        QTest::newRow("number") << QJsonValue(42) << "42" << false << false << true << none << 0;
        QTest::newRow("object") << QJsonValue(QJsonObject{{"state", "running"}}) << "{\"state\":\"running\"}"
                                << false << false << true << none << 0;
    }

    void pageMessages()
    {
        QFETCH(QJsonValue, message);
        QFETCH(QString, printed);
        QFETCH(bool, playingBefore);
        Bridge bridge(preferences);
        // Set before the log and the spy exist, so this preparation is not counted among the
        // announced signals.
        PlayerTestPeer::setPageState(*bridge.player, playingBefore, true);
        SignalLog announced(*bridge.player, PlayerProvider::staticMetaObject);
        // songEnded is declared by the Windows player, while the log watches the signals of the
        // base class, so endings are counted apart.
        QSignalSpy ended(bridge.player.get(), &PlayerProviderWindows::songEnded);

        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Event triggered: ") + printed + dashes));
        bridge.view->postFromPage(message);
        QTEST(bridge.player->isPlaying(), "playingAfter");
        QTEST(bridge.player->isLoading(), "loadingAfter");
        QTEST(announced.take(), "announced");
        QTEST(int(ended.count()), "endings");
    }

    void scriptTexts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        const QString base = QStringLiteral("http://127.0.0.1:8123/abc");
        QTest::newRow("seek") << PlayerScripts::seek(12) << "seek(12)";
        QTest::newRow("loop on") << PlayerScripts::loop(true) << "loop(true)";
        QTest::newRow("loop off") << PlayerScripts::loop(false) << "loop(false)";
        // The file path is encoded as one segment, separators included: the colon becomes %3A and
        // each backslash %5C, so the path cannot split into several URL parts.
        QTest::newRow("play, Windows path")
            << PlayerScripts::playWithPath(PlayerScripts::trackUrl(base, QStringLiteral("C:\\Music\\A & B.mp3")))
            << "playWithPath(\"http://127.0.0.1:8123/abc/C%3A%5CMusic%5CA%20%26%20B.mp3\")";
        // A raw # would begin a fragment and a raw quote would end the script's string, so they
        // become %23 and %22. Other characters are encoded by their UTF-8 bytes: é gives %C3%A9.
        QTest::newRow("set source, POSIX path")
            << PlayerScripts::setSource(PlayerScripts::trackUrl(base, QStringLiteral("/m/#1 \"x\"+é.ogg")))
            << "setSource(\"http://127.0.0.1:8123/abc/%2Fm%2F%231%20%22x%22%2B%C3%A9.ogg\")";
        // These are the characters JavaScript's encodeURIComponent leaves as they are. The
        // apostrophe may stay because the scripts put the URL in double quotes.
        QTest::newRow("unreserved characters stay")
            << PlayerScripts::trackUrl(base, QStringLiteral("aZ09-_.!~*'()")) << base + "/aZ09-_.!~*'()";
    }

    void scriptTexts()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QCOMPARE(script, expected);
    }

    // The server admits what the library's folder list holds at the moment of each request.
    void serverFollowsTheLibraryFolders()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("A & B.mp3"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ID3 bytes");
        // Closing flushes the nine bytes to disk before the server is asked for them.
        file.close();
        Bridge bridge(preferences);
        bridge.player->setLibraryFolders({folder.path()});
        const QString url = bridge.player->_trackUrl(path);
        const QByteArray target = url.mid(url.indexOf(u'/', 7)).toLatin1();
        const quint16 port = bridge.player->audioServer().port();
        RawHttp::Response response = RawHttp::get(port, target);
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body, QByteArray("ID3 bytes"));

        // The same target on the same running server is now refused, so admission cannot rest on
        // the folders known when the URL was made.
        bridge.player->setLibraryFolders({});
        response = RawHttp::get(port, target);
        QCOMPARE(response.status, 403);
        QCOMPARE(response.body, QByteArray("Access denied"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
LUMETRA_TEST_MAIN(TestPlayerBridge)
#include "tst_playerbridge.moc"
