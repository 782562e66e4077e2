#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include <memory>

// The log file "logs/app.log" under the application-support folder. It receives start-up and the
// error guards only; operational messages go to the debug console.
class AppLogger
{
public:
    // Opens the log for appending and writes "Logger initialized"; never fails (a failure is
    // printed to the console and the log stays closed for the run).
    static void init();
    static bool isOpen();
    static void writeLine(const QString &message, const QString &error = {}, const QString &stackTrace = {});

    // One entry: local time (microseconds only when not zero), the message, the optional error and
    // stack trace, a line break.
    static QString formatEntry(const QDateTime &time, int microseconds, const QString &message,
                               const QString &error = {}, const QString &stackTrace = {});

    static void closeForTesting();

private:
    static std::unique_ptr<QFile> s_file;
};
