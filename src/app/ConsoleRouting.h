#pragma once

#include <QString>
#include <QtGlobal>

class AppLogger;

// Where the process's messages go. The console shows what a user needs: criticals, fatals and our
// own error lines. Every message, those included, goes to the log file; the toolkit's and the web
// engine's start-up lines and our operational lines go there only. Lines written before the log
// opens wait for it. Qt's message handler is one for the process, so the route is too.
namespace ConsoleRouting {
bool showsOnConsole(QtMsgType type, const char *category);

struct LogEntry
{
    QString message;
    QString error;
    QString stackTrace;
    bool operator==(const LogEntry &) const = default;
};
// Our error lines as they read; the error guards' entries as they made them; the toolkit's warnings
// and worse under the toolkit hook's label; other lines after their category when they have one.
LogEntry logEntry(QtMsgType type, const char *category, const QString &message);

// Call first in main, before anything can print.
void install();
// Every message goes to `log` while this lives: the waiting lines first, or none when the log did
// not open. Afterwards lines are dropped.
class LogRoute
{
public:
    explicit LogRoute(AppLogger &log);
    ~LogRoute();
    LogRoute(const LogRoute &) = delete;
    LogRoute &operator=(const LogRoute &) = delete;
};
// Chromium's own logging (its child processes write straight to stderr) keeps to fatal lines,
// and the engine renders without a GPU, unless QTWEBENGINE_CHROMIUM_FLAGS already asks otherwise.
// Call before the web engine starts.
void configureWebEngine();
}
