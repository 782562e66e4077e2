#include "app/ConsoleRouting.h"

#include "core/AppLogger.h"
#include "core/ErrorGuards.h"
#include "core/ErrorLines.h"

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <cstdio>
#include <cstring>

namespace ConsoleRouting {
namespace {
// Messages come from the web engine's and the workers' threads too.
QMutex mutex;
// None while no log was opened yet, and again once it is gone.
AppLogger *openedLog = nullptr;
bool logReady = false;
QList<LogEntry> waiting;
// A run that never opens its log keeps no more than this.
constexpr qsizetype maxWaiting = 500;

bool isCategory(const char *category, const char *name)
{
    return category && std::strcmp(category, name) == 0;
}

bool isErrorLine(const char *category)
{
    return isCategory(category, lumetraErrors().categoryName());
}

void route(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (showsOnConsole(type, context.category)) {
        // Our own lines read best without their category.
        const QString line = isErrorLine(context.category) ? message : qFormatLogMessage(type, context, message);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    LogEntry entry = logEntry(type, context.category, message);
    const QMutexLocker lock(&mutex);
    if (!logReady) {
        if (waiting.size() < maxWaiting)
            waiting.append(std::move(entry));
    } else if (openedLog) {
        openedLog->writeLine(entry.message, entry.error, entry.stackTrace);
    }
}
}

bool showsOnConsole(QtMsgType type, const char *category)
{
    return type == QtCriticalMsg || type == QtFatalMsg || isErrorLine(category);
}

LogEntry logEntry(QtMsgType type, const char *category, const QString &message)
{
    if (isErrorLine(category))
        return {message, {}, {}};
    if (isCategory(category, lumetraGuards().categoryName())) {
        const GuardEntry guard = GuardEntry::fromMessage(message);
        return {guard.label, guard.error, guard.stackTrace};
    }
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        return {ErrorGuards::toolkitLabel, message, {}};
    if (!category || isCategory(category, "default"))
        return {message, {}, {}};
    return {QString::fromUtf8(category) + QStringLiteral(": ") + message, {}, {}};
}

void install()
{
    qInstallMessageHandler(route);
}

LogRoute::LogRoute(AppLogger &log)
{
    const QMutexLocker lock(&mutex);
    openedLog = &log;
    logReady = true;
    for (const LogEntry &entry : std::as_const(waiting))
        log.writeLine(entry.message, entry.error, entry.stackTrace); // nothing when the log did not open
    waiting.clear();
}

LogRoute::~LogRoute()
{
    const QMutexLocker lock(&mutex);
    openedLog = nullptr;
}

void configureWebEngine()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level"))
        flags += " --log-level=3";
    // The one page plays audio and is never shown: a GPU context would only hold memory.
    if (!flags.contains("-gpu"))
        flags += " --disable-gpu";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}
}
