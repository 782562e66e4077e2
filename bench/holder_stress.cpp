// The real app acting at random on its holders for a given length, then quitting by itself (see
// tests/support/HolderStressLaunch.h); prints what it did and every fault found. Run through
// bench/holder-stress.sh. Arguments: the length in seconds (default 300) and a seed (default random).
#include "support/HolderStressLaunch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

// Runs one timed stress session, prints its report and turns it into an exit code for the caller.
// The arguments fill the options, HolderStressLaunch::run returns once the session is over, and
// the figures printed afterwards come mostly from its report. Exit code 0 means every condition of
// the final verdict held, and 1 means at least one failed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    HolderStressLaunch::Options options;
    // A missing length, text that is no number (read as 0), zero and negative values all end up as
    // 300 seconds.
    const qint64 seconds = arguments.size() > 1 ? arguments[1].toLongLong() : 300;
    options.length = std::chrono::seconds(seconds > 0 ? seconds : 300);
    bool seeded = false;
    options.seed = arguments.size() > 2 ? arguments[2].toUInt(&seeded) : 0;
    // The flag tells a given seed of 0, which is kept, from a missing or unreadable one, which is
    // replaced by a random draw; the seed is printed so that it can be passed in again.
    if (!seeded)
        options.seed = QRandomGenerator::global()->generate();
    QTemporaryDir work;
    options.workFolder = work.path();
    QElapsedTimer clock;
    clock.start();
    const HolderStressLaunch::Report report = HolderStressLaunch::run(options);
    std::printf("seed                 %u\n", options.seed);
    std::printf("minutes              %.1f (stress %lld s)\n", double(clock.elapsed()) / 60000.0,
                static_cast<long long>(options.length.count()));
    std::printf("sound server         %s\n", report.withSound ? "yes" : "no");
    // Here -1 stands for a run that gave no count, which also fails the verdict below; a count of
    // 0 does not.
    std::printf("actions              %lld\n", static_cast<long long>(report.doneActions.value_or(-1)));
    QStringList kinds = report.actions.keys();
    kinds.sort();
    for (const QString &kind : kinds)
        std::printf("  %-18s %d\n", qPrintable(kind), report.actions.value(kind));
    std::printf("starts heard         %d\n", report.startsHeard);
    std::printf("ranges served        %lld\n", static_cast<long long>(report.rangesServed));
    std::printf("exit                 %s, code %d\n", report.quitByItself ? (report.exitedNormally ? "by itself" : "crashed") : "killed, it hung",
                report.exitCode);
    std::printf("sanitizer reports    %d\n", report.sanitizerReports);
    std::printf("files read           %d\n", report.files.filesRead);
    std::printf("unreadable           %lld\n", static_cast<long long>(report.files.unreadable.size()));
    for (const QString &fault : report.files.unreadable)
        std::printf("  %s\n", qPrintable(fault));
    const bool clean = report.quitByItself && report.exitedNormally && report.exitCode == 0 && report.sanitizerReports == 0
                       && report.doneActions && report.files.unreadable.isEmpty();
    if (!clean)
        std::printf("%s\n", qPrintable(report.context(options.seed)));
    return clean ? 0 : 1;
}
