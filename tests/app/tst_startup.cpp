#include "support/AppHome.h"
#include "support/AudioFixtures.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <csignal>

// The real application binary, offscreen, with a private home.
class TestStartup : public QObject
{
    Q_OBJECT

    // Starts the binary in `home`, its output and errors read as one.
    static bool start(QProcess &app, const TestEnvironment &home)
    {
        app.setProcessEnvironment(AppHome::environment(home.home()));
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(LUMETRA_APP_BINARY));
        return app.waitForStarted();
    }

private Q_SLOTS:
    void firstLaunchShowsOnboardingAndClosesCleanly()
    {
        TestEnvironment home;
        QProcess app;
        QVERIFY(start(app, home));

        const QString support = AppHome::applicationSupport(home.home());
        QTRY_VERIFY_WITH_TIMEOUT(AppHome::logText(home.home()).contains(" Route: /onboarding\n"), 60000);
        QVERIFY(AppHome::logText(home.home()).contains(" Logger initialized\n"));
        QCOMPARE(QFile::permissions(support) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

        // The close sequence (the same one the window's close button runs) ends the process cleanly.
        ::kill(pid_t(app.processId()), SIGTERM);
        QVERIFY(app.waitForFinished(30000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);

        QSettings preferences(home.home() + QStringLiteral("/.config/Lumetra/Lumetra.conf"), QSettings::NativeFormat);
        QCOMPARE(preferences.value(QStringLiteral("appOpenCount")).toInt(), 1);
        QCOMPARE(preferences.value(QStringLiteral("frequencyIndex")).toInt(), 7);
        QCOMPARE(preferences.value(QStringLiteral("lastAppFrequency")).toInt(), 639);
    }

    // The console stays empty, for a newcomer and for a user whose songs start the player page
    // (an empty library starts no web engine): what the toolkit, the web engine and the app said
    // on the way is in the log.
    void launchPrintsNothingButErrors_data()
    {
        QTest::addColumn<bool>("withSongs");
        QTest::addColumn<QStringList>("upOnceLogged");
        QTest::newRow("first launch") << false << QStringList{QStringLiteral(" Route: /onboarding\n"),
                                                               QStringLiteral("No playlists file found at ")};
        QTest::newRow("a library, the player page started")
            << true << QStringList{QStringLiteral("qt.webenginecontext: "), QStringLiteral("Init Parameters:")};
    }

    void launchPrintsNothingButErrors()
    {
        QFETCH(bool, withSongs);
        QFETCH(QStringList, upOnceLogged);
        TestEnvironment home;
        if (withSongs) {
            const QString music = home.home() + QStringLiteral("/music");
            QVERIFY(QDir().mkpath(music));
            auto song = std::make_shared<Song>();
            song->trackName = QStringLiteral("Only");
            song->path = music + QStringLiteral("/only.mp3");
            QVERIFY(AudioFixtures::makeTone(song->path));
            AppHome::prepare(home.home(), music, {song});
        }
        QProcess app;
        QVERIFY(start(app, home));
        const auto loggedAll = [&home, &upOnceLogged] {
            const QString log = AppHome::logText(home.home());
            return std::all_of(upOnceLogged.cbegin(), upOnceLogged.cend(), [&log](const QString &line) { return log.contains(line); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(loggedAll(), 60000);
        ::kill(pid_t(app.processId()), SIGTERM);
        QVERIFY(app.waitForFinished(30000));

        const QByteArray console = app.readAll();
        QVERIFY2(console.isEmpty(), console.constData());
    }
};

LUMETRA_TEST_MAIN_WITH(TestStartup, QCoreApplication)
#include "tst_startup.moc"
