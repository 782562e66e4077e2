#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Runs a command to its end through posix_spawn. Fixture commands go through this rather than
// QProcess: Qt's vfork-style start leaves ThreadSanitizer blind to every lock the starting thread
// takes afterwards, so each later hand-off from that thread would be reported as a race.
namespace SpawnedCommand {
struct Result
{
    int exitCode = -1;  // -1 when killed by a signal
    QByteArray output;  // standard output and error, interleaved
};

// `program` is looked up in PATH. Empty when it cannot start or outlives `timeout` (it is killed).
std::optional<Result> runToEnd(const QString &program, const QStringList &arguments,
                          std::chrono::milliseconds timeout);
}
