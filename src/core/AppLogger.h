#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include <memory>

// The log file "logs/app.log" under the application-support folder, open while the object lives.
// It receives start-up and the error guards only; operational messages go to the debug console.
// Code writes to it through Qt's messages, which ConsoleRouting hands to the log of the run.
class AppLogger
{
public:
    // Opens the log for appending and writes "Logger initialized"; never fails (a failure is
    // printed to the console and the log stays closed).
    AppLogger();
    AppLogger(const AppLogger &) = delete;
    AppLogger &operator=(const AppLogger &) = delete;

    bool isOpen() const { return m_file != nullptr; }
    // Nothing when the log is closed.
    void writeLine(const QString &message, const QString &error = {}, const QString &stackTrace = {});

    // One entry: local time (microseconds only when not zero), the message, the optional error and
    // stack trace, a line break.
    static QString formatEntry(const QDateTime &time, int microseconds, const QString &message,
                               const QString &error = {}, const QString &stackTrace = {});

private:
    std::unique_ptr<QFile> m_file;
};
