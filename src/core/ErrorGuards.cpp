/*
 * Caught exceptions become text here and are reported twice: as a short warning, and as a
 * GuardEntry with the stack. notify() and runPlatformCallback() swallow what they catch, while the
 * terminate hook only logs before the process aborts.
 */
#include "core/ErrorGuards.h"

#include "core/ErrorLines.h"

#include <QDebug>

#include <execinfo.h>

namespace {
// For the log file alone: ConsoleRouting writes it there, with the stack trace of this moment.
void logEntry(const QString &label, const QString &error)
{
    qCInfo(lumetraGuards).noquote() << GuardEntry{label, error, ErrorGuards::currentStackTrace()}.toMessage();
}
}

namespace ErrorGuards {
QString describe(const std::exception_ptr &error)
{
    // Rethrowing is how the exception behind the pointer is reached; the pointer must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString currentStackTrace()
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, count);
    QStringList lines;
    // Frame 0 is this function, so the list starts at frame 1 and labels it #0. If the symbols
    // could not be allocated, the trace is empty.
    for (int i = 1; symbols && i < count; ++i)
        lines << QStringLiteral("#%1 %2").arg(i - 1).arg(QString::fromLocal8Bit(symbols[i]));
    // One call frees all the texts, which share the array's block.
    free(symbols);
    return lines.join(u'\n');
}

void reportUncaught(const std::exception_ptr &error)
{
    const QString text = describe(error);
    qCWarning(lumetraErrors).noquote() << uncaughtLabel + QStringLiteral(": ") + text;
    logEntry(uncaughtLabel, text);
}

void runPlatformCallback(const std::function<void()> &callback)
{
    try {
        callback();
    } catch (...) {
        const QString text = describe(std::current_exception());
        qCWarning(lumetraErrors).noquote() << platformLabel + QStringLiteral(": ") + text;
        logEntry(platformLabel, text);
    }
}

void installTerminateHook()
{
    std::set_terminate([] {
        // std::terminate can also run with no exception in flight; nothing is logged then.
        if (auto error = std::current_exception())
            logEntry(uncaughtLabel, describe(error));
        // A terminate handler must not return.
        std::abort();
    });
}
} // namespace ErrorGuards

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (...) {
        ErrorGuards::reportUncaught(std::current_exception());
        // The event counts as not handled, and the event loop goes on with the next one.
        return false;
    }
}
