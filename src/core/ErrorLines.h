#pragma once

#include <QLoggingCategory>
#include <QString>

// The lines that report a failure our code caught and survived. They are the only lines of ours
// the console shows (see ConsoleRouting); the toolkit's, the web engine's and our operational lines
// go to the log file.
Q_DECLARE_LOGGING_CATEGORY(lumetraErrors)
// The error guards' entries for the log file alone, each with its error and stack (GuardEntry).
Q_DECLARE_LOGGING_CATEGORY(lumetraGuards)

// One entry of an error guard, carried in one message of lumetraGuards.
struct GuardEntry
{
    QString label;
    QString error;
    QString stackTrace;

    QString toMessage() const;
    static GuardEntry fromMessage(const QString &message);
    bool operator==(const GuardEntry &) const = default;
};
