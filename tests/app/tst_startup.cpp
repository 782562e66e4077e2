#include "support/AppHome.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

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

    // A newcomer's console stays empty; what the toolkit, the web engine and the app said on the
    // way is in the log.
    void firstLaunchPrintsNothingButErrors()
    {
        TestEnvironment home;
        QProcess app;
        QVERIFY(start(app, home));
        // Up once the web engine reported its set-up and the playlists were looked for.
        const auto logged = [&home](const char *text) { return AppHome::logText(home.home()).contains(QLatin1String(text)); };
        QTRY_VERIFY_WITH_TIMEOUT(logged("qt.webenginecontext: ") && logged("No playlists file found at "), 60000);
        ::kill(pid_t(app.processId()), SIGTERM);
        QVERIFY(app.waitForFinished(30000));

        const QByteArray console = app.readAll();
        QVERIFY2(console.isEmpty(), console.constData());
        QVERIFY(logged(" Route: /onboarding\n"));
        QVERIFY(logged("Init Parameters:"));
    }
};

LUMETRA_TEST_MAIN_WITH(TestStartup, QCoreApplication)
#include "tst_startup.moc"
