// Start-up of the whole application with large libraries, as a user waits for it: the real binary
// in private homes whose library databases hold 1 000 to 250 000 songs, timed from starting the
// process to its first frame and to the first song rows shown with the UI thread free again; the
// longest UI-thread stall on the way and in the 30 s after; the memory (PSS) of the app and of its
// web engine processes at the rows and 30 s later. Beside it, in the same run, the floor (an empty
// window with the web engine started) and an empty library. Run under a display (xvfb-run -a).
//
// Options: --runs N (default 3), --with-250k (the largest library, slow), --cap-seconds S (time
// allowed to reach the rows, default 300), --keep-homes DIR (the homes are made in DIR and kept, to
// start the app in them by hand, for a profiler).

#include "support/BenchFigures.h"
#include "support/BenchHome.h"
#include "support/ProcessStats.h"
#include "support/SyntheticLibrary.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {
constexpr qint64 kSettleMs = 30'000;
// The probe reports 30 s after the rows; past this the run reads the memory itself.
constexpr qint64 kSettleSlackMs = 15'000;

struct Pss
{
    double appMb = 0;
    double engineMb = 0;
    double totalMb() const { return appMb + engineMb; }
};

// Proportional set size in MB, 0 when the process is gone.
double pssMb(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Every process below `root` (the web engine's zygotes and their children).
std::vector<qint64> descendants(qint64 root)
{
    QHash<qint64, std::vector<qint64>> children;
    const QHash<qint64, QList<QByteArray>> stats = processStats();
    for (auto process = stats.cbegin(); process != stats.cend(); ++process)
        children[process.value().value(1).toLongLong()].push_back(process.key()); // by ppid
    std::vector<qint64> found;
    std::vector<qint64> pending{root};
    while (!pending.empty()) {
        const qint64 parent = pending.back();
        pending.pop_back();
        for (const qint64 child : children.value(parent)) {
            found.push_back(child);
            pending.push_back(child);
        }
    }
    return found;
}

bool isWebEngineProcess(qint64 pid)
{
    QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
    // The kernel keeps the first 15 bytes of the name.
    return name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QtWebEngineProc");
}

Pss pssOf(qint64 appPid)
{
    Pss pss{pssMb(appPid), 0};
    for (const qint64 pid : descendants(appPid)) {
        if (isWebEngineProcess(pid))
            pss.engineMb += pssMb(pid);
    }
    return pss;
}

struct Case
{
    QString name;
    int songs = 0;
    bool floor = false;
    std::unique_ptr<QTemporaryDir> home;
};

struct Run
{
    std::optional<double> firstFrameMs;
    std::optional<double> rowsMs;
    std::optional<double> stallToRowsMs;
    std::optional<double> stallSettledMs;
    std::optional<Pss> atRows; // at the rows, or at the first frame of an empty library, or at the cap
    std::optional<Pss> settled;
};

std::optional<double> field(const QByteArray &line, const QByteArray &name)
{
    for (const QByteArray &part : line.split(' ')) {
        if (part.startsWith(name + '='))
            return part.mid(name.size() + 1).toDouble();
    }
    return std::nullopt;
}

void stop(QProcess &app)
{
    const std::vector<qint64> engine = descendants(app.processId());
    app.terminate();
    if (!app.waitForFinished(10'000)) {
        app.kill();
        app.waitForFinished(10'000);
    }
    for (const qint64 pid : engine)
        ::kill(pid_t(pid), SIGKILL);
}

// Starts the application in the case's home and follows its marks from the start of the process.
Run runOnce(const QString &binary, const Case &which, qint64 capMs)
{
    QProcess app;
    app.setProcessEnvironment(BenchHome::environment(which.home->path()));
    app.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    app.start(binary, {which.floor ? QStringLiteral("--startup-floor") : QStringLiteral("--startup-probe")});
    const bool hasRows = !which.floor && which.songs > 0;
    Run run;
    std::optional<qint64> settleFrom; // when the 30 s after the rows (or the empty library's frame) began
    auto finished = [&] {
        if (which.floor)
            return run.firstFrameMs.has_value();
        return run.settled.has_value() || (hasRows && !run.rowsMs && clock.elapsed() > capMs)
               || (settleFrom && clock.elapsed() > *settleFrom + kSettleMs + (hasRows ? kSettleSlackMs : 0));
    };
    while (!finished() && app.state() != QProcess::NotRunning) {
        app.waitForReadyRead(50);
        while (app.canReadLine()) {
            const QByteArray line = app.readLine().trimmed();
            const double now = double(clock.nsecsElapsed()) / 1e6;
            if (!line.startsWith("startup-probe: "))
                continue;
            const QByteArray mark = line.mid(15).split(' ').value(0);
            if (mark == "first-frame" && !run.firstFrameMs) {
                run.firstFrameMs = now;
                if (!which.floor && !hasRows) {
                    run.atRows = pssOf(app.processId());
                    settleFrom = clock.elapsed();
                }
            } else if (mark == "rows-shown" && !run.rowsMs) {
                run.rowsMs = now;
                run.stallToRowsMs = field(line, "longest-stall-ms");
                run.atRows = pssOf(app.processId());
                settleFrom = clock.elapsed();
            } else if (mark == "settled" && !run.settled) {
                run.stallSettledMs = field(line, "longest-stall-ms");
                run.settled = pssOf(app.processId());
            }
        }
    }
    if (!which.floor && app.state() != QProcess::NotRunning) {
        if (!run.atRows)
            run.atRows = pssOf(app.processId()); // the cap: rows not reached
        else if (!run.settled)
            run.settled = pssOf(app.processId());
    }
    stop(app);
    return run;
}

QString loadAverageLine()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed()) : QStringLiteral("?");
}

// The median of the values present, or none when no run has one.
std::optional<double> medianOf(const std::vector<Run> &runs, auto value)
{
    std::vector<double> values;
    for (const Run &run : runs) {
        if (const std::optional<double> figure = value(run))
            values.push_back(*figure);
    }
    return values.empty() ? std::nullopt : std::optional(BenchFigures::median(values));
}

QString shown(std::optional<double> value, const char *format = "%.0f")
{
    return value ? QString::asprintf(format, *value) : QStringLiteral("-");
}

QString pssCell(const std::vector<Run> &runs, std::optional<Pss> Run::*when)
{
    const auto part = [&](double (*of)(const Pss &)) {
        return medianOf(runs, [&](const Run &run) { return (run.*when) ? std::optional(of(*(run.*when))) : std::nullopt; });
    };
    const auto app = part([](const Pss &pss) { return pss.appMb; });
    const auto engine = part([](const Pss &pss) { return pss.engineMb; });
    const auto total = part([](const Pss &pss) { return pss.totalMb(); });
    return QStringLiteral("%1 + %2 = **%3**").arg(shown(app), shown(engine), shown(total));
}

void printTable(const std::vector<Case> &cases, const std::vector<std::vector<Run>> &runs)
{
    const std::optional<double> floorMs = medianOf(runs[0], [](const Run &run) { return run.firstFrameMs; });
    const auto timesFloor = [&](std::optional<double> ms) {
        return ms && floorMs ? QString::asprintf("%.0f ms (%.2f x)", *ms, *ms / *floorMs) : shown(ms, "%.0f ms");
    };
    std::printf("\n| case | first frame | rows shown | reached | longest stall to rows | in 30 s after | PSS at rows, MB (app + engine) | 30 s later |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (size_t index = 0; index < cases.size(); ++index) {
        const Case &which = cases[index];
        const std::vector<Run> &caseRuns = runs[index];
        const auto firstFrame = medianOf(caseRuns, [](const Run &run) { return run.firstFrameMs; });
        if (which.floor) {
            std::printf("| %s | %s | | | | | | |\n", qPrintable(which.name), qPrintable(shown(firstFrame, "%.0f ms")));
            continue;
        }
        const bool hasRows = which.songs > 0;
        const auto reached = std::count_if(caseRuns.begin(), caseRuns.end(), [](const Run &run) { return run.rowsMs.has_value(); });
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(which.name), qPrintable(timesFloor(firstFrame)),
                    hasRows ? qPrintable(reached ? timesFloor(medianOf(caseRuns, [](const Run &run) { return run.rowsMs; }))
                                                 : QStringLiteral("not reached"))
                            : "",
                    hasRows ? qPrintable(QStringLiteral("%1/%2").arg(reached).arg(caseRuns.size())) : "",
                    qPrintable(shown(medianOf(caseRuns, [](const Run &run) { return run.stallToRowsMs; }), "%.0f ms")),
                    qPrintable(shown(medianOf(caseRuns, [](const Run &run) { return run.stallSettledMs; }), "%.0f ms")),
                    qPrintable(pssCell(caseRuns, &Run::atRows)), qPrintable(pssCell(caseRuns, &Run::settled)));
    }
}

void printRun(const Case &which, int round, const Run &run)
{
    const auto pss = [](const std::optional<Pss> &at) {
        return at ? QString::asprintf("%.0f+%.0f MB", at->appMb, at->engineMb) : QStringLiteral("-");
    };
    std::printf("round %d %-8s first frame %s, rows %s, stall %s / %s, PSS %s then %s\n", round + 1, qPrintable(which.name),
                qPrintable(shown(run.firstFrameMs, "%.0f ms")), qPrintable(shown(run.rowsMs, "%.0f ms")),
                qPrintable(shown(run.stallToRowsMs, "%.0f ms")), qPrintable(shown(run.stallSettledMs, "%.0f ms")),
                qPrintable(pss(run.atRows)), qPrintable(pss(run.settled)));
    std::fflush(stdout);
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    QCommandLineParser options;
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs of each case."), QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption largestOption(QStringLiteral("with-250k"), QStringLiteral("Add the library of 250 000 songs."));
    const QCommandLineOption capOption(QStringLiteral("cap-seconds"), QStringLiteral("Time allowed to reach the rows."),
                                       QStringLiteral("s"), QStringLiteral("300"));
    const QCommandLineOption keepHomesOption(QStringLiteral("keep-homes"), QStringLiteral("Make the homes in this folder and keep them."),
                                             QStringLiteral("folder"));
    options.addOptions({runsOption, largestOption, capOption, keepHomesOption});
    options.addHelpOption();
    options.process(app);
    const int rounds = std::max(1, options.value(runsOption).toInt());
    const qint64 capMs = std::max(1, options.value(capOption).toInt()) * qint64(1000);

    std::vector<Case> cases;
    cases.push_back({QStringLiteral("floor"), 0, true, nullptr});
    cases.push_back({QStringLiteral("empty"), 0, false, nullptr});
    std::vector<int> sizes{1'000, 10'000, 100'000};
    if (options.isSet(largestOption))
        sizes.push_back(250'000);
    for (const int songs : sizes)
        cases.push_back({QString::number(songs), songs, false, nullptr});
    for (Case &which : cases) {
        if (options.isSet(keepHomesOption)) {
            which.home = std::make_unique<QTemporaryDir>(options.value(keepHomesOption) + QStringLiteral("/%1-XXXXXX").arg(which.name));
            which.home->setAutoRemove(false);
            std::printf("home of %s: %s\n", qPrintable(which.name), qPrintable(which.home->path()));
        } else {
            which.home = std::make_unique<QTemporaryDir>();
        }
        std::vector<DbTrack> rows;
        for (const SongPtr &song : SyntheticLibrary::songs(which.songs))
            rows.push_back({song, 1, 1});
        BenchHome::prepare(which.home->path(), std::move(rows));
    }

    const QString binary = QStringLiteral(LUMETRA_APP_BINARY);
    const QString loadBefore = loadAverageLine();
    std::printf("load average before: %s\n", qPrintable(loadBefore));
    std::vector<std::vector<Run>> runs(cases.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t index = 0; index < cases.size(); ++index) {
            runs[index].push_back(runOnce(binary, cases[index], capMs));
            printRun(cases[index], round, runs[index].back());
            if (!runs[index].back().firstFrameMs) {
                std::fprintf(stderr, "%s: no first frame (is there a display?)\n", qPrintable(cases[index].name));
                return 1;
            }
        }
    }
    std::printf("\nmedians of %d runs, from process start; x = times the floor; load average before: %s, after: %s\n", rounds,
                qPrintable(loadBefore), qPrintable(loadAverageLine()));
    printTable(cases, runs);
    return 0;
}
