#include "app/ConsoleRouting.h"
#include "core/AppLogger.h"
#include "core/AppPaths.h"
#include "core/ErrorGuards.h"
#include "core/TaskGuard.h"
#include "support/TestEnvironment.h"

#include <QCoroTimer>
#include <QFile>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

namespace {
QString logText()
{
    QFile log(AppPaths::applicationSupport() + QStringLiteral("/logs/app.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

QCoro::Task<> failLater(const char *what)
{
    QTimer timer;
    timer.start(1);
    co_await timer;
    throw std::runtime_error(what);
}
}

// No failure ends the process: each guard logs what it caught under its label and the run goes on.
class TestErrorGuards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ConsoleRouting::install();
        AppLogger::init();
        ConsoleRouting::logOpened();
    }

    void guardsLogAndContinue_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("event handler") << 0 << QStringLiteral("Uncaught zone error | error: handler failed");
        QTest::newRow("coroutine") << 1 << QStringLiteral("Uncaught zone error | error: coroutine failed");
        QTest::newRow("platform callback") << 2 << QStringLiteral("Platform callback error | error: watcher failed");
        QTest::newRow("toolkit warning") << 3 << QStringLiteral("Toolkit error | error: qml: broken binding");
        QTest::newRow("awaited start-up step") << 4 << QStringLiteral("Uncaught zone error | error: start-up step failed");
    }
    void guardsLogAndContinue()
    {
        QFETCH(int, source);
        QFETCH(QString, expected);
        switch (source) {
        case 0:
            QTimer::singleShot(0, this, [] { throw std::runtime_error("handler failed"); });
            break;
        case 1:
            spawnGuarded(failLater("coroutine failed"));
            break;
        case 2:
            ErrorGuards::runPlatformCallback([] { throw std::runtime_error("watcher failed"); });
            break;
        case 3:
            qWarning("qml: broken binding");
            break;
        default:
            waitForGuarded(failLater("start-up step failed")); // returns although the step failed
        }
        QTRY_VERIFY(logText().contains(expected));
    }
};

LUMETRA_TEST_MAIN_WITH(TestErrorGuards, GuardedApplication)
#include "tst_errorguards.moc"
