#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <chrono>
#include <optional>

// A child process started with posix_spawn, for the helpers tests run. Not QProcess: Qt's
// vfork-style start leaves ThreadSanitizer blind to the starting thread from then on (its locks,
// and the threads it starts later), so races in the code under test would be invented or missed.
// The child is killed and reaped when this goes.
class SpawnedProcess
{
public:
    SpawnedProcess() = default;
    ~SpawnedProcess();
    SpawnedProcess(const SpawnedProcess &) = delete;
    SpawnedProcess &operator=(const SpawnedProcess &) = delete;

    // `program` is looked up in PATH; its output and errors go to the files named, or nowhere when
    // empty. False when it cannot start, or one is already running.
    bool start(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
               const QString &outputFile = {}, const QString &errorFile = {});
    bool isRunning();
    void sendSignal(int signal) const;
    // True once it has ended, within `timeout`.
    bool waitForExit(std::chrono::milliseconds timeout);
    // After it ended: its exit code, or -1 when a signal ended it.
    int exitCode() const { return m_exitCode; }

    struct Finished
    {
        int exitCode = -1; // -1 when a signal ended it
        QByteArray output; // standard output and errors, interleaved
    };
    // Runs a command in this process's environment to its end; empty when it cannot start or
    // outlives `timeout` (it is killed then).
    static std::optional<Finished> runToEnd(const QString &program, const QStringList &arguments,
                                            std::chrono::milliseconds timeout);

private:
    bool spawn(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
               int outputFd, int errorFd);
    void reap(int waitFlags);

    pid_t m_pid = 0; // 0 when none is running
    int m_exitCode = -1;
};
