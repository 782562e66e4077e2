// The real app killed with SIGKILL again and again while it saves (see tests/support/KillLoop.h);
// prints what the runs did and every fault found. Run through bench/kill-loop.sh.
#include "support/KillLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // toInt() gives 0 for text that is not a number, and the check below turns 0 and negatives
    // into 200: "50" stays 50, "abc" and "-5" become 200.
    const int kills = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    // Removed with its contents when main returns, so what the runs leave there does not outlast
    // the printed report.
    QTemporaryDir work;
    KillLoop::Options options;
    options.kills = kills > 0 ? kills : 200;
    options.workFolder = work.path();
    QElapsedTimer clock;
    clock.start();
    const KillLoop::Report report = KillLoop::run(options);
    std::printf("kills                        %d\n", report.kills);
    std::printf("kills with a loss            %d\n", report.killsWithLoss);
    std::printf("kills with an unreadable file %d\n", report.killsWithBadFile);
    std::printf("runs ended before their kill %d\n", report.earlyExits);
    std::printf("runs that reported a start   %d\n", report.runsStarted);
    std::printf("changes reported             %lld\n", static_cast<long long>(report.steps));
    std::printf("builds reported              %d\n", report.builds);
    std::printf("artwork finds reported       %d\n", report.artworkFinds);
    std::printf("songs added meanwhile        %d\n", report.songsAdded);
    // Wall time for the whole loop, from milliseconds: 90000 prints as 1.5.
    std::printf("minutes                      %.1f\n", double(clock.elapsed()) / 60000.0);
    for (const QString &fault : report.faults)
        std::printf("%s\n", qPrintable(fault));
    // The exit status is 1 as soon as one fault is listed, so a calling script can tell without
    // reading the output.
    return report.faults.isEmpty() ? 0 : 1;
}
