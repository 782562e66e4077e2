#include "support/AppHome.h"
#include "support/AudioFixtures.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {
// A launch of the real binary in a prepared home, its output kept.
class Launch
{
public:
    // With `arguments`, its error lines are kept for the test to read; otherwise they are shown.
    explicit Launch(const QProcessEnvironment &environment, const QStringList &arguments = {})
        : m_home(environment.value(QStringLiteral("HOME"))), m_logStart(AppHome::logSize(m_home))
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(arguments.isEmpty() ? QProcess::ForwardedChannels : QProcess::ForwardedOutputChannel);
        m_process.start(QStringLiteral(LUMETRA_APP_BINARY), arguments);
    }
    ~Launch()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }
    QProcess &process() { return m_process; }
    // Up once its first screen is routed.
    bool isUp() const { return logSinceStart().contains(QStringLiteral(" Route: /")); }
    QString logSinceStart() const { return AppHome::logText(m_home, m_logStart); }

private:
    QString m_home;
    qint64 m_logStart;
    QProcess m_process;
};

QByteArray logOf(const QString &support)
{
    QFile log(support + QStringLiteral("/logs/app.log"));
    // A log that cannot be opened reads as empty, so a polling caller simply tries again.
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// A process as a failure names it: its id and command line.
QString describe(qint64 pid)
{
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    const QByteArray arguments = commandLine.open(QIODevice::ReadOnly) ? commandLine.readAll() : QByteArray();
    return QString::number(pid) + u' ' + QString::fromLocal8Bit(arguments).replace(QChar(0), u' ').trimmed();
}

QStringList described(const QList<qint64> &pids)
{
    QStringList processes;
    for (const qint64 pid : pids)
        processes << describe(pid);
    return processes;
}

// The processes that have `file` open, described.
QStringList processesHolding(const QString &file)
{
    QList<qint64> holders;
    const QString target = QFileInfo(file).canonicalFilePath();
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QString &descriptor : descriptors.entryList(QDir::Files | QDir::System)) {
            if (QFile::symLinkTarget(descriptors.filePath(descriptor)) == target) {
                holders.append(pid.toLongLong());
                break;
            }
        }
    }
    return described(holders);
}
}

// Launches of the real binary in one home: one owner, the rest hand over to it.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void laterLaunchesHandOver_data()
    {
        QTest::addColumn<bool>("sessionBus");
        QTest::newRow("session bus") << true;
        QTest::newRow("local socket, no bus") << false;
    }

    void laterLaunchesHandOver()
    {
        QFETCH(bool, sessionBus);
        QTemporaryDir home;
        QTemporaryDir runtime;
        const QString music = home.filePath(QStringLiteral("music"));
        QVERIFY(QDir().mkpath(music));
        auto song = std::make_shared<Song>();
        song->trackName = QStringLiteral("Only");
        song->path = music + QStringLiteral("/only.mp3");
        QVERIFY(AudioFixtures::makeTone(song->path));
        AppHome::prepare(home.path(), music, {song});
        QProcessEnvironment environment = AppHome::environment(home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (!sessionBus)
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        const QString support = AppHome::applicationSupport(home.path());

        auto first = std::make_unique<Launch>(environment);
        QTRY_VERIFY_WITH_TIMEOUT(first->isUp(), 90000);

        Launch second(environment);
        QVERIFY(second.process().waitForFinished(30000));
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        QTRY_VERIFY(logOf(support).contains("another launch asked for the window"));

        // A launch with files hands them over: what plays goes to the owner, what cannot to the
        // launch's own console.
        const QString outside = home.filePath(QStringLiteral("elsewhere/Opened tune #1.mp3"));
        QVERIFY(QDir().mkpath(QFileInfo(outside).path()));
        QVERIFY(AudioFixtures::makeTone(outside));
        const QString missing = home.filePath(QStringLiteral("elsewhere/missing.mp3"));
        Launch opening(environment, {outside, missing});
        QVERIFY(opening.process().waitForFinished(30000));
        QCOMPARE(opening.process().exitCode(), 0);
        const QString errors = QString::fromUtf8(opening.process().readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("Cannot open %1: no such file").arg(missing)), qPrintable(errors));
        const QByteArray played = "Open: playing " + QFileInfo(outside).canonicalFilePath().toUtf8();
        QTRY_VERIFY_WITH_TIMEOUT(logOf(support).contains(played), 30000);
        QVERIFY(logOf(support).contains("Open: Cannot open " + missing.toUtf8() + ": no such file"));
        QCOMPARE(first->process().state(), QProcess::Running);
        const QStringList owner = described({first->process().processId()});
        QCOMPARE(processesHolding(support + QStringLiteral("/library.db")), owner);
        QCOMPARE(processesHolding(support + QStringLiteral("/logs/app.log")), owner);

        // An owner killed outright leaves its lock behind; the next launch takes over all the same,
        // and plays what it was given itself.
        first.reset();
        Launch third(environment, {outside});
        QTRY_VERIFY_WITH_TIMEOUT(third.isUp(), 90000);
        QTRY_VERIFY_WITH_TIMEOUT(third.logSinceStart().contains(QString::fromUtf8(played)), 30000);
        // The library opens its database once the event loop runs, maybe after the window is up.
        QTRY_COMPARE(processesHolding(support + QStringLiteral("/library.db")), described({third.process().processId()}));
        ::kill(pid_t(third.process().processId()), SIGTERM);
        QVERIFY(third.process().waitForFinished(30000));
        QCOMPARE(third.process().exitCode(), 0);
    }
};

LUMETRA_TEST_MAIN_WITH(TestSingleInstance, QCoreApplication)
#include "tst_singleinstance.moc"
