/*
 * Raises a failure through each of five routes and looks for the matching entry in the log file.
 * Console routing, the log and the route between them are set up once for the whole run and taken
 * down in reverse. Some failures surface only when the event loop runs, so the shared test polls
 * the file instead of reading it once. The application class named at the end is
 * GuardedApplication, since one failure is thrown from an event handler.
 */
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

#include <optional>
#include <stdexcept>

namespace {
// A log that cannot be opened reads as empty text, so a polling check simply tries again.
QString logText()
{
    QFile log(AppPaths::applicationSupport() + QStringLiteral("/logs/app.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// Waiting on the timer suspends the coroutine, so the exception is thrown on resumption from the
// event loop and not during the call. The text is held as a bare pointer; the callers pass string
// literals, which stay valid across the wait.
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

    std::optional<AppLogger> log;
    // The route is built on the log, so it is declared after it and must be reset before it.
    std::optional<ConsoleRouting::LogRoute> route;

private Q_SLOTS:
    void initTestCase()
    {
        ConsoleRouting::install();
        log.emplace();
        route.emplace(*log);
    }
    void cleanupTestCase()
    {
        route.reset();
        log.reset();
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
            // Nothing is thrown here yet: the handler runs once the check below lets the event
            // loop turn.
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
        // Keeps processing events until the entry appears or the time runs out. The log grows
        // across rows, so each row needs an error text of its own, or an earlier entry could
        // satisfy it.
        QTRY_VERIFY(logText().contains(expected));
    }

    // The entry reaches the log whole, though its error text holds what separates a label from its
    // error and an entry from the next line.
    void entryKeepsItsErrorAndStack()
    {
        ErrorGuards::reportUncaught(std::make_exception_ptr(std::runtime_error("step: failed\nsecond line")));
        // The trailing "#0 " shows that the stack starts on its own line straight after the
        // two-line error text.
        QVERIFY(logText().contains(QStringLiteral("Uncaught zone error | error: step: failed\nsecond line\n#0 ")));
    }
};

LUMETRA_TEST_MAIN_WITH(TestErrorGuards, GuardedApplication)
#include "tst_errorguards.moc"
