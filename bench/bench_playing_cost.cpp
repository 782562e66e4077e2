// What playing costs with the library screen shown: the CPU time (user and system) of the application
// and all its web engine processes over 60 s of one track, started as a user starts it (a click on the
// first row of the Playing Queue), beside the floor: the same track at the same frequency played by
// the player page alone, a PlayerProviderWindows over a WebEngineWebView with no window (this program
// with --floor). Also what the progress bar's "position()" round trip costs (--poll-cost). Each case
// runs in a fresh private home, interleaved; run under a display (xvfb-run -a).

#include "core/AppPaths.h"
#include "core/Frequencies.h"
#include "core/Preferences.h"
#include "core/TaskGuard.h"
#include "playback/PlayerProviderWindows.h"
#include "playback/PositionPoll.h"
#include "playback/WebEngineWebView.h"
#include "support/AudioFixtures.h"
#include "support/BenchFigures.h"
#include "support/BenchHome.h"
#include "support/ProcessStats.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtWebEngineQuick>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <unistd.h>

namespace {
constexpr int kRuns = 3;
constexpr int kWindowMs = 60'000;
constexpr int kSettleMs = 5'000; // after "running", before the window: start-up work ends
// Long enough for the settle, the window and the start at 639 Hz (1.45 x speed).
constexpr double kToneSeconds = 150;
// The middle of the first Playing Queue row in window coordinates: below the app bar (56 px), the
// section header (48) and its divider (1), half a row (28) down.
constexpr int kFirstRowX = 300;
constexpr int kFirstRowY = 56 + 48 + 1 + 28;

// CPU seconds (user and system, with those of reaped children) of a process alone, and with every
// process under it.
struct Cpu
{
    double own = 0;
    double all = 0;

    Cpu operator-(const Cpu &other) const { return {own - other.own, all - other.all}; }
};

Cpu cpuSeconds(qint64 root)
{
    struct Process
    {
        qint64 parent;
        qint64 ticks;
    };
    std::map<qint64, Process> processes;
    const QHash<qint64, QList<QByteArray>> stats = processStats();
    for (auto process = stats.cbegin(); process != stats.cend(); ++process) {
        // State, ppid, ... utime (14th field of the file) to cstime (17th).
        const QList<QByteArray> &fields = process.value();
        if (fields.size() > 14)
            processes[process.key()] = {fields[1].toLongLong(), fields[11].toLongLong() + fields[12].toLongLong()
                                                                    + fields[13].toLongLong() + fields[14].toLongLong()};
    }
    std::set<qint64> tree{root};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto &[pid, process] : processes)
            if (tree.contains(process.parent) && tree.insert(pid).second)
                grew = true;
    }
    qint64 ticks = 0;
    for (qint64 pid : tree)
        if (const auto found = processes.find(pid); found != processes.end())
            ticks += found->second.ticks;
    const double tick = 1.0 / double(::sysconf(_SC_CLK_TCK));
    return {double(processes[root].ticks) * tick, double(ticks) * tick};
}

// --- The children: the floor and the poll's cost, each in the home its environment names ---

// Runs the event loop for `ms`.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Plays `track` as the app's click on it does, and calls `playing` once the page has posted "running"
// (the player prints each message the page posts).
int playTrack(const QString &track, const std::function<void(PlayerProviderWindows &)> &playing)
{
    Preferences preferences;
    // Every launch of the app starts at the default frequency (see LaunchRules).
    preferences.setFrequencyIndex(Frequencies::defaultIndex);
    auto song = std::make_shared<Song>();
    song->trackName = QStringLiteral("Tone");
    song->path = track;
    const auto queue = std::make_shared<Playlist>(
        Playlist{QStringLiteral("Playing Queue"), std::make_shared<SongList>(SongList{song}), PlaylistType::all});
    PlayerProviderWindows player(preferences, std::make_unique<WebEngineWebView>(), queue);
    player.setLibraryFolders({QFileInfo(track).path()});
    bool started = false;
    QObject::connect(&player, &PlayerProvider::isWebViewReadyChanged, &player, [&] {
        if (started || player.serverUrl().isEmpty())
            return;
        started = true;
        spawnGuarded(player.playFromPlaylist(0, queue));
    });
    player.startPage();
    bool running = false;
    QObject::connect(&player.webView(), &WebView::messageReceived, &player, [&](const QJsonValue &message) {
        if (running || message != QLatin1String("running") || !playing)
            return;
        running = true;
        QTimer::singleShot(0, &player, [&] { playing(player); });
    });
    return QCoreApplication::exec();
}

// Times "position()" round trips on the playing page: back to back, and as the progress bar's poll
// asks (PositionPoll, every 120 ms while audio runs) against as long without it. Prints one line:
// "poll-cost: <median round trip ms> <CPU ms a call> <CPU ms/s with the poll> <CPU ms/s without> <turns/s>".
void measurePoll(PlayerProviderWindows &player)
{
    constexpr int kCalls = 300;
    constexpr int kPhases = 12; // alternately without and with the poll, so that drifting load hits both alike
    constexpr int kPhaseMs = 5'000;
    const qint64 self = QCoreApplication::applicationPid();
    runFor(kSettleMs);

    std::vector<double> roundTrips;
    double first = -1, last = -1;
    const Cpu cpuBefore = cpuSeconds(self);
    for (int call = 0; call < kCalls; ++call) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<double> position = QCoro::waitFor(player.pagePosition());
        roundTrips.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (position) {
            if (first < 0)
                first = *position;
            last = *position;
        }
    }
    const double cpuPerCall = (cpuSeconds(self) - cpuBefore).all * 1000.0 / kCalls;
    if (last <= first) {
        std::fprintf(stderr, "the position did not advance (%.3f, %.3f)\n", first, last);
        QCoreApplication::exit(1);
        return;
    }

    double withPoll = 0, without = 0;
    int turns = 0;
    for (int phase = 0; phase < kPhases; ++phase) {
        const bool polling = phase % 2 == 1;
        std::optional<PositionPoll> poll;
        if (polling) {
            poll.emplace();
            QObject::connect(&*poll, &PositionPoll::turnEnded, [&turns] { ++turns; });
            poll->setPlayer(&player);
        }
        const Cpu before = cpuSeconds(self);
        runFor(kPhaseMs);
        (polling ? withPoll : without) += (cpuSeconds(self) - before).all;
    }
    const double phaseSeconds = kPhases / 2 * kPhaseMs / 1000.0;
    std::printf("poll-cost: %.3f %.3f %.1f %.1f %.2f\n", BenchFigures::median(roundTrips), cpuPerCall,
                withPoll * 1000.0 / phaseSeconds, without * 1000.0 / phaseSeconds, turns / phaseSeconds);
    std::fflush(stdout);
    QCoreApplication::quit();
}

int runChild(int argc, char **argv, bool pollCost)
{
    if (::geteuid() == 0) // as the app does: the web engine refuses root with its sandbox on
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    return playTrack(QString::fromLocal8Bit(argv[2]), pollCost ? measurePoll : std::function<void(PlayerProviderWindows &)>());
}

// --- The driver ---

// A child process and everything it printed so far.
struct Child
{
    QProcess process;
    QByteArray output;

    bool posted(const char *message, qsizetype from = 0) const
    {
        return output.indexOf(QByteArray("Event triggered: ") + message, from) >= 0;
    }

    // Reads the output until `done` or `timeoutMs`; false when it timed out or the child ended.
    bool waitFor(const std::function<bool()> &done, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs || process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(100);
            output += process.readAll();
        }
        return true;
    }

    ~Child()
    {
        process.terminate();
        if (!process.waitForFinished(15'000)) {
            process.kill();
            process.waitForFinished(15'000);
        }
    }
};

// Clicks the first row of the Playing Queue until the page plays (the rows come with the library's load).
bool clickFirstQueueRow(Child &app)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QStringLiteral("^Lumetra$")});
    if (!search.waitForFinished(60'000))
        return false;
    const QString window = QString::fromLatin1(search.readAllStandardOutput().split('\n').value(0).trimmed());
    for (int attempt = 0; attempt < 20 && !window.isEmpty(); ++attempt) {
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                                      QString::number(kFirstRowX), QString::number(kFirstRowY),
                                                      QStringLiteral("click"), QStringLiteral("1")});
        if (app.waitFor([&] { return app.posted("running"); }, 3000))
            return true;
    }
    return false;
}

// A home of its own for one run, with the tone in its music folder and in the library's database.
struct RunHome
{
    QTemporaryDir dir;
    QString track;

    explicit RunHome(const QString &tone) : track(BenchHome::musicFolder(dir.path()) + QStringLiteral("/tone.mp3"))
    {
        QDir().mkpath(BenchHome::musicFolder(dir.path()));
        QFile::copy(tone, track);
        auto song = std::make_shared<Song>();
        song->trackName = QStringLiteral("Tone");
        song->trackDuration = qint64(kToneSeconds * 1000);
        song->path = track;
        song->platform = AppPaths::hostPlatformName(); // rows of other platforms' files are not playable
        const QFileInfo file(track);
        BenchHome::prepare(dir.path(), {{song, file.lastModified().toMSecsSinceEpoch(), file.size()}});
    }
};

// CPU seconds of the child over the window, once the track plays; nullopt when it never played, or
// stopped within the window.
std::optional<Cpu> measurePlaying(const QString &tone, const QString &program, const QStringList &arguments,
                                     bool click, const char *name)
{
    RunHome home(tone);
    Child child;
    child.process.setProcessEnvironment(BenchHome::environment(home.dir.path()));
    child.process.setProcessChannelMode(QProcess::MergedChannels);
    child.process.start(program, QStringList(arguments).replaceInStrings(QStringLiteral("%track"), home.track));
    const bool playing = click ? clickFirstQueueRow(child) : child.waitFor([&] { return child.posted("running"); }, 60'000);
    if (!playing) {
        std::fprintf(stderr, "%s: the track never played\n%s\n", name, child.output.constData());
        return std::nullopt;
    }
    child.waitFor([] { return false; }, kSettleMs);
    const qsizetype from = child.output.size();
    const Cpu before = cpuSeconds(child.process.processId());
    if (child.waitFor([&] { return child.posted("songEnded", from) || child.posted("suspended", from); }, kWindowMs)
        || child.process.state() != QProcess::Running) {
        std::fprintf(stderr, "%s: the track stopped within the window\n", name);
        return std::nullopt;
    }
    return cpuSeconds(child.process.processId()) - before;
}

// The child's "poll-cost:" figures, or none.
std::vector<double> measurePollCost(const QString &tone, const QString &self)
{
    RunHome home(tone);
    Child child;
    child.process.setProcessEnvironment(BenchHome::environment(home.dir.path()));
    child.process.start(self, {QStringLiteral("--poll-cost"), home.track});
    child.process.setReadChannel(QProcess::StandardOutput);
    const QByteArray mark("poll-cost:");
    if (!child.waitFor([&] { return child.output.contains('\n') && child.output.contains(mark); }, 120'000))
        return {};
    std::vector<double> figures;
    const QByteArray line = child.output.mid(child.output.indexOf(mark) + mark.size());
    for (const QByteArray &figure : line.split('\n').value(0).simplified().split(' '))
        figures.push_back(figure.toDouble());
    return figures;
}

int runDriver(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir toneDir;
    const QString tone = toneDir.filePath(QStringLiteral("tone.mp3"));
    if (!AudioFixtures::makeTone(tone, kToneSeconds, 440))
        return 1;

    std::printf("load average at start: %.2f\n", BenchFigures::loadAverage());
    std::vector<Cpu> floor, shown;
    std::vector<std::vector<double>> polls;
    for (int run = 0; run < kRuns; ++run) {
        const auto floorRun = measurePlaying(tone, self, {QStringLiteral("--floor"), QStringLiteral("%track")}, false, "floor");
        const auto appRun = measurePlaying(tone, QStringLiteral(LUMETRA_APP_BINARY), {}, true, "app");
        const std::vector<double> poll = measurePollCost(tone, self);
        if (!floorRun || !appRun || poll.size() != 5) {
            std::fprintf(stderr, "run %d failed\n", run + 1);
            return 1;
        }
        floor.push_back(*floorRun);
        shown.push_back(*appRun);
        polls.push_back(poll);
        std::printf("run %d: floor %.2f s, app %.2f s of CPU in %d s (%.2f x); load average %.2f\n", run + 1, floorRun->all,
                    appRun->all, kWindowMs / 1000, appRun->all / floorRun->all, BenchFigures::loadAverage());
        std::fflush(stdout);
    }
    const auto medianOf = [](const auto &runs, const auto &figure) {
        std::vector<double> values;
        for (const auto &run : runs)
            values.push_back(figure(run));
        return BenchFigures::median(values);
    };
    const auto all = [](const Cpu &cpu) { return cpu.all; };
    const auto own = [](const Cpu &cpu) { return cpu.own; };
    const auto pollFigure = [&](size_t index) { return medianOf(polls, [index](const auto &poll) { return poll[index]; }); };
    const double floorCpu = medianOf(floor, all);
    const double appCpu = medianOf(shown, all);
    std::printf("median of %d runs, CPU seconds over %d s of playing (process and web engine processes):\n", kRuns,
                kWindowMs / 1000);
    std::printf("floor, the player page alone:      %.2f  (%.1f %% of a core; its own process %.2f)\n", floorCpu,
                floorCpu * 100'000.0 / kWindowMs, medianOf(floor, own));
    std::printf("app, library screen shown:         %.2f  (%.1f %% of a core; its own process %.2f; %.2f x floor, limit 1.5)\n",
                appCpu, appCpu * 100'000.0 / kWindowMs, medianOf(shown, own), appCpu / floorCpu);
    std::printf("position() round trip:             %.2f ms; %.2f ms of CPU a call, back to back\n", pollFigure(0),
                pollFigure(1));
    std::printf("the progress bar's poll (%.1f turns/s): %.1f ms/s of CPU against %.1f without (%+.1f ms/s)\n",
                pollFigure(4), pollFigure(2), pollFigure(3), pollFigure(2) - pollFigure(3));
    std::printf("load average at end: %.2f\n", BenchFigures::loadAverage());
    return 0;
}
}

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 2 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--floor" || mode == "--poll-cost")
        return runChild(argc, argv, mode == "--poll-cost");
    return runDriver(argc, argv);
}
