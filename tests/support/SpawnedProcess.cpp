/*
 * Starts child processes with posix_spawn and tracks one per object through its process id, which
 * is zero when there is none to reap. start() opens the output files and runToEnd() opens a pipe,
 * and both pass descriptors to spawn(). After that, reap() is the one place that collects the exit
 * status and clears the id, reached by polling through isRunning() or by the destructor's blocking
 * wait.
 */
#include "support/SpawnedProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {
// A descriptor closed when it goes out of scope.
class OwnedFd
{
public:
    explicit OwnedFd(int fd = -1) : m_fd(fd) {}
    ~OwnedFd() { reset(); }
    OwnedFd(const OwnedFd &) = delete;
    OwnedFd &operator=(const OwnedFd &) = delete;
    int get() const { return m_fd; }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // Marks the descriptor as gone, so the destructor does not close the same number again
        // after an explicit reset, when it may already belong to another file.
        m_fd = -1;
    }

private:
    int m_fd;
};

OwnedFd openForOutput(const QString &file)
{
    const QByteArray path = file.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(file);
    return OwnedFd(::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

std::vector<QByteArray> localWords(const QStringList &texts)
{
    std::vector<QByteArray> words;
    for (const QString &text : texts)
        words.push_back(text.toLocal8Bit());
    return words;
}

// The result points into `words`, so that vector must outlive the spawn and not change before it.
// The null at the end is how posix_spawn finds the end of each list.
std::vector<char *> pointersTo(std::vector<QByteArray> &words)
{
    std::vector<char *> pointers;
    for (QByteArray &word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads everything `fd` gives until it closes; false when the deadline passes first.
bool readToEnd(int fd, QByteArray &into, const QDeadlineTimer &deadline)
{
    char chunk[4096];
    while (!deadline.hasExpired()) {
        pollfd ready{fd, POLLIN, 0};
        const int waited = ::poll(&ready, 1, int(std::clamp<qint64>(deadline.remainingTime(), 0, 1000)));
        if (waited < 0 && errno != EINTR)
            return false;
        if (waited <= 0)
            continue;
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got > 0)
            into.append(chunk, got);
        else if (errno != EINTR)
            return false;
    }
    return false;
}
}

SpawnedProcess::~SpawnedProcess()
{
    if (m_pid == 0)
        return;
    // The kill comes first because the reap that follows blocks until the child has ended.
    sendSignal(SIGKILL);
    reap(0);
}

bool SpawnedProcess::start(const QString &program, const QStringList &arguments,
                           const QProcessEnvironment &environment, const QString &outputFile,
                           const QString &errorFile)
{
    // Both descriptors close here on return; the child writes through its own copies.
    const OwnedFd output = openForOutput(outputFile);
    const OwnedFd errors = openForOutput(errorFile);
    return output.get() >= 0 && errors.get() >= 0 && spawn(program, arguments, environment, output.get(), errors.get());
}

bool SpawnedProcess::spawn(const QString &program, const QStringList &arguments,
                           const QProcessEnvironment &environment, int outputFd, int errorFd)
{
    // A child that has ended still counts until isRunning() or waitForExit() has reaped it.
    if (m_pid != 0)
        return false;
    std::vector<QByteArray> argumentWords = localWords(QStringList{program} + arguments);
    std::vector<QByteArray> environmentWords = localWords(environment.toStringList());
    const std::vector<char *> argv = pointersTo(argumentWords);
    const std::vector<char *> envp = pointersTo(environmentWords);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    m_pid = child;
    m_exitCode = -1;
    return true;
}

void SpawnedProcess::reap(int waitFlags)
{
    int status = 0;
    pid_t ended = 0;
    do {
        ended = ::waitpid(m_pid, &status, waitFlags);
    } while (ended < 0 && errno == EINTR);
    // With WNOHANG, zero means the child is still running, so its id is kept for a later call.
    if (ended == 0)
        return;
    // A child that exits with 3 gives 3; one ended by SIGKILL gives -1, as does a failed wait.
    m_exitCode = ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_pid = 0;
}

bool SpawnedProcess::isRunning()
{
    if (m_pid != 0)
        reap(WNOHANG);
    return m_pid != 0;
}

void SpawnedProcess::sendSignal(int signal) const
{
    // The check matters beyond saving a call: kill() with an id of 0 would signal this process's
    // whole group.
    if (m_pid != 0)
        ::kill(m_pid, signal);
}

bool SpawnedProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (isRunning()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

std::optional<SpawnedProcess::Finished> SpawnedProcess::runToEnd(const QString &program, const QStringList &arguments,
                                                                  std::chrono::milliseconds timeout)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    OwnedFd readEnd(pipeEnds[0]);
    OwnedFd writeEnd(pipeEnds[1]);
    // Declared after the pipe ends, so it is destroyed first: on an early return the child is
    // killed and reaped before the read end closes.
    SpawnedProcess process;
    if (!process.spawn(program, arguments, QProcessEnvironment::systemEnvironment(), writeEnd.get(), writeEnd.get()))
        return std::nullopt;
    writeEnd.reset(); // the output ends when the child's copies close
    const QDeadlineTimer deadline(timeout);
    Finished finished;
    // A child that closed its output may take a moment more to end.
    const std::chrono::milliseconds exitGrace(qMax<qint64>(deadline.remainingTime(), 5000));
    // The exit wait is at least 5 s: with 2 s left after the spawn it is 5 s, with 60 s left it is
    // 60 s.
    if (!readToEnd(readEnd.get(), finished.output, deadline) || !process.waitForExit(exitGrace))
        return std::nullopt;
    finished.exitCode = process.exitCode();
    return finished;
}
