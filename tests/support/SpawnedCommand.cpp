/*
 * Runs a command in this process's environment and gathers its standard output and errors through
 * one shared pipe. runToEnd builds the argument list, spawns the child and hands the pipe's read
 * end to readToEnd. The answer of that read decides whether the child is killed before it is
 * reaped.
 */
#include "support/SpawnedCommand.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace SpawnedCommand {

namespace {
// Reads everything `fd` gives until it closes or the deadline passes; false on the deadline.
bool readToEnd(int fd, QByteArray &into, const QDeadlineTimer &deadline)
{
    char chunk[4096];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        // Each wait lasts at most 1000 ms, so the deadline is checked even while the child is
        // silent: with 2500 ms left, the waits are about 1000, 1000 and 500 ms.
        const int waited = ::poll(&ready, 1, int(qMin<qint64>(deadline.remainingTime(), 1000)));
        if (waited < 0 && errno != EINTR)
            return false;
        if (waited > 0) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got == 0)
                return true;
            if (got > 0)
                into.append(chunk, got);
            else if (errno != EINTR)
                return false;
        }
        if (deadline.hasExpired())
            return false;
    }
}
}

std::optional<Result> runToEnd(const QString &program, const QStringList &arguments, std::chrono::milliseconds timeout)
{
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    // These pointers lead into the byte arrays of `words`, which must stay alive and unchanged
    // until the spawn.
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    // The pipe's own descriptors close in the child on exec, while the copies made by dup2 lack
    // that flag and stay open as its output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }

    Result result;
    const bool ended = readToEnd(pipeEnds[0], result.output, QDeadlineTimer(timeout));
    ::close(pipeEnds[0]);
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended)
        return std::nullopt;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace SpawnedCommand
