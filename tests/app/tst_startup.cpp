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

private Q_SLOTS:
    void firstLaunchShowsOnboardingAndClosesCleanly()
    {
        TestEnvironment home;
        QProcess app;
        app.setProcessEnvironment(AppHome::environment(home.home()));
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(LUMETRA_APP_BINARY));
        QVERIFY(app.waitForStarted());

        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += app.readAll()).contains("Route: /onboarding"), 60000);

        const QString support = home.home() + QStringLiteral("/.local/share/Lumetra");
        QFile log(support + QStringLiteral("/logs/app.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains(" Logger initialized\n"));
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
};

LUMETRA_TEST_MAIN_WITH(TestStartup, QCoreApplication)
#include "tst_startup.moc"
