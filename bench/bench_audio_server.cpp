// Throughput and latency of the audio server against nginx serving the same files with sendfile over
// loopback (nginx as Debian runs it: a worker per core), measured by wrk in the same run. Each
// benchmark is one wrk run; use --benchmark_repetitions for medians (bench/audio_server_vs_nginx.sh
// does). The load case has 200 clients, past the server's 64 connections, each asking for 1 MiB
// ranges of files picked at random.
#include "playback/AudioFileServer.h"
#include "playback/PlayerScripts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

namespace {
constexpr qint64 fileBytes = 8 << 20;
// The second MiB of a file: 2097151 - 1048576 + 1 = 1048576 bytes. A file must be at least 2 MiB
// long to hold it whole, which the 8 MiB and 4 MiB files here are.
const QByteArray oneMiBRange = "Range: bytes=1048576-2097151";
const int wrkSeconds = qEnvironmentVariableIsSet("WRK_SECONDS") ? qEnvironmentVariableIntValue("WRK_SECONDS") : 3;

constexpr int loadClients = 200;
constexpr int loadFiles = 16;
constexpr qint64 loadFileBytes = 4 << 20;
const int loadSeconds = qEnvironmentVariableIsSet("LOAD_SECONDS") ? qEnvironmentVariableIntValue("LOAD_SECONDS") : 30;

// The defaults describe a light run: one thread driving four connections. wrk refuses fewer
// connections than threads, so raise the two together.
struct WrkRun
{
    int threads = 1;
    int connections = 4;
    int seconds = wrkSeconds;
    QByteArray header;
    QString script; // a Lua file that makes each request; empty: the URL every time
};

// Look at `error` first: when it is set, runWrk returned before filling in the figures and they
// are still 0.
struct WrkResult
{
    double requestsPerSecond = 0;
    double mibPerSecond = 0;
    double p99Ms = 0;
    qint64 failed = 0; // socket errors and answers other than 2xx
    QString error;
};

// A unit that is not in `factors` counts as 1, so the number comes back unchanged.
double scaled(const QString &number, const QString &unit, const QHash<QString, double> &factors)
{
    return number.toDouble() * factors.value(unit, 1.0);
}

// With "Socket errors: connect 0, read 3, write 0, timeout 2" and "Non-2xx or 3xx responses: 4"
// the sum is 5 + 4 = 9. A line that is absent from the output adds nothing.
qint64 failuresIn(const QString &output)
{
    qint64 failed = 0;
    const auto sockets = QRegularExpression(R"(Socket errors: connect (\d+), read (\d+), write (\d+), timeout (\d+))")
                             .match(output);
    for (int i = 1; sockets.hasMatch() && i <= 4; ++i)
        failed += sockets.captured(i).toLongLong();
    const auto statuses = QRegularExpression(R"(Non-2xx or 3xx responses: (\d+))").match(output);
    if (statuses.hasMatch())
        failed += statuses.captured(1).toLongLong();
    return failed;
}

// Blocks the calling thread until wrk ends or the time limit passes, then takes the figures from
// wrk's printed report.
WrkResult runWrk(const QString &url, const WrkRun &run)
{
    QStringList arguments{"-t" + QString::number(run.threads), "-c" + QString::number(run.connections),
                          "-d" + QString::number(run.seconds) + "s", "--latency"};
    if (!run.header.isEmpty())
        arguments << "-H" << QString::fromLatin1(run.header);
    if (!run.script.isEmpty())
        arguments << "-s" << run.script;
    arguments << url;
    QProcess wrk;
    wrk.start("wrk", arguments);
    WrkResult result;
    // The limit is the run's length plus 30 s, so 33 000 ms for a run of 3 s. waitForFinished also
    // answers false when wrk could not be started, so a machine without wrk ends up here too.
    if (!wrk.waitForFinished((run.seconds + 30) * 1000) || wrk.exitCode() != 0) {
        result.error = "wrk failed: " + QString::fromLocal8Bit(wrk.readAllStandardError());
        return result;
    }
    const QString output = QString::fromLocal8Bit(wrk.readAllStandardOutput());
    const auto requests = QRegularExpression(R"(Requests/sec:\s+([\d.]+))").match(output);
    const auto transfer = QRegularExpression(R"(Transfer/sec:\s+([\d.]+)(B|KB|MB|GB))").match(output);
    // `--latency` makes wrk print the distribution this line comes from. The whitespace before 99%
    // and the percent sign right after it keep figures such as 99.10% in the thread statistics
    // from matching.
    const auto p99 = QRegularExpression(R"(\s99%\s+([\d.]+)(us|ms|s)\b)").match(output);
    if (!requests.hasMatch() || !transfer.hasMatch() || !p99.hasMatch()) {
        result.error = "cannot read wrk's output:\n" + output;
        return result;
    }
    result.requestsPerSecond = requests.captured(1).toDouble();
    // wrk counts its prefixes in steps of 1024, so 512.00KB becomes 0.5 and 1.50GB becomes 1536.
    result.mibPerSecond = scaled(transfer.captured(1), transfer.captured(2),
                                 {{"B", 1.0 / (1 << 20)}, {"KB", 1.0 / 1024}, {"MB", 1.0}, {"GB", 1024.0}});
    // In milliseconds: 850.00us becomes 0.85 and 1.20s becomes 1200.
    result.p99Ms = scaled(p99.captured(1), p99.captured(2), {{"us", 0.001}, {"ms", 1.0}, {"s", 1000.0}});
    result.failed = failuresIn(output);
    return result;
}

// A wrk script that asks for the 1 MiB range of one of `targets`, picked at random per request.
QString writeLoadScript(const QString &path, const QStringList &targets)
{
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write("local targets = {\n");
    for (const QString &target : targets)
        script.write("  \"" + target.toUtf8() + "\",\n");
    // Lua tables count from 1 and math.random(n) answers 1 to n, so each target can be drawn. The
    // range is set here because the load runs leave WrkRun::header empty.
    script.write("}\nrequest = function()\n"
                 "  return wrk.format(\"GET\", targets[math.random(#targets)], { [\"Range\"] = \"bytes=1048576-2097151\" })\n"
                 "end\n");
    // `script` is flushed and closed as the function returns, so wrk reads a complete file.
    return path;
}

// The request target of a URL: its path and what follows.
QString targetOf(const QString &url)
{
    return url.mid(url.indexOf(u'/', int(qstrlen("http://"))));
}

// Port 0 makes the system choose a port. The probe closes on return, which leaves the number for
// nginx to bind.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// nginx with a worker per core and sendfile, serving the folder, for as long as the object lives.
class Nginx
{
public:
    Nginx(const QString &folder) : m_port(freePort())
    {
        QFile config(m_dir.filePath("nginx.conf"));
        config.open(QIODevice::WriteOnly);
        // Started as root, nginx would run its workers as an unprivileged user, who cannot enter
        // the temporary folders, as these are open to their owner alone; "user root;" keeps the
        // files readable. The high keepalive_requests keeps nginx from closing connections in the
        // middle of a run.
        config.write(QStringLiteral("%1worker_processes auto;\nerror_log %2/error.log;\npid %2/nginx.pid;\n"
                                    "events { worker_connections 1024; }\n"
                                    "http {\n access_log off;\n sendfile on;\n tcp_nopush on;\n"
                                    " keepalive_requests 1000000;\n default_type application/octet-stream;\n"
                                    " client_body_temp_path %2/body;\n proxy_temp_path %2/proxy;\n"
                                    " server { listen 127.0.0.1:%3; root %4; }\n}\n")
                         .arg(::geteuid() == 0 ? "user root;\n" : "", m_dir.path())
                         .arg(m_port)
                         .arg(folder)
                         .toUtf8());
        // Closed by hand because nginx reads the file while `config` is still in scope.
        config.close();
        // With "daemon off;" nginx stays the child process that m_process holds. As a daemon it
        // would detach, and the destructor's terminate() would not reach it.
        m_process.start("nginx", {"-p", m_dir.path(), "-c", config.fileName(), "-g", "daemon off;"});
        m_process.waitForStarted();
        // A started process may not be listening yet, so the constructor returns once a connection
        // succeeds. Refused connections fail quickly, which makes the wait about 100 × 50 ms = 5 s
        // before giving up.
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTcpSocket socket;
            socket.connectToHost("127.0.0.1", m_port);
            if (socket.waitForConnected(100))
                return;
            QThread::msleep(50);
        }
        qFatal("nginx did not start: %s", m_process.readAllStandardError().constData());
    }
    ~Nginx()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    QString url(const QString &name) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(name); }

private:
    // Declared before m_process and so destroyed after it: the folder with the configuration and
    // logs outlives the process.
    QTemporaryDir m_dir;
    quint16 m_port;
    QProcess m_process;
};

// Each pass is a whole wrk run. The results are in the counters; the benchmark's own time is just
// the length asked for, set by hand.
void measure(benchmark::State &state, const QString &url, const WrkRun &run)
{
    for (auto _ : state) {
        const WrkResult result = runWrk(url, run);
        if (!result.error.isEmpty()) {
            state.SkipWithError(qPrintable(result.error));
            return;
        }
        state.SetIterationTime(run.seconds);
        state.counters["req_per_s"] = result.requestsPerSecond;
        state.counters["MiB_per_s"] = result.mibPerSecond;
        state.counters["p99_ms"] = result.p99Ms;
        state.counters["failed"] = double(result.failed);
    }
}

void writeFile(const QString &path, qint64 size, quint32 seed)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray bytes(size, Qt::Uninitialized);
    // Fills whole 32-bit words, so `size` must be a multiple of 4 or the last bytes stay
    // uninitialized; 8 MiB is 2 097 152 words. A fixed seed gives the same contents in each run.
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    file.write(bytes);
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir library;
    const QString track = library.filePath("track.mp3");
    writeFile(track, fileBytes, 7);
    QStringList loadNames;
    for (int i = 0; i < loadFiles; ++i) {
        loadNames << QStringLiteral("load%1.mp3").arg(i);
        writeFile(library.filePath(loadNames.last()), loadFileBytes, 100 + i);
    }

    // Both servers, the library folder and the scripts are locals of main, so they live until the
    // benchmarks have run.
    const AudioFileServer server({library.path()});
    const Nginx nginx(library.path());
    const QString ours = PlayerScripts::trackUrl(server.url(), track);
    const QString theirs = nginx.url("track.mp3");
    QStringList ourLoadTargets;
    QStringList theirLoadTargets;
    for (const QString &name : loadNames) {
        ourLoadTargets << targetOf(PlayerScripts::trackUrl(server.url(), library.filePath(name)));
        theirLoadTargets << targetOf(nginx.url(name));
    }
    QTemporaryDir scripts;
    WrkRun range;
    range.header = oneMiBRange;
    const WrkRun whole;
    // For a load run wrk takes the host and port from the URL and the paths from the script, so
    // the track in the URL is not what gets requested.
    const auto loadRun = [&](const QString &name, const QStringList &targets) {
        WrkRun run;
        run.threads = 2;
        run.connections = loadClients;
        run.seconds = loadSeconds;
        run.script = writeLoadScript(scripts.filePath(name), targets);
        return run;
    };

    const auto add = [](const char *name, QString url, WrkRun run) {
        // `url` and `run` are captured by value because the benchmark runs after `add` has
        // returned. One iteration stops the library from repeating a run to fill its minimum time,
        // and manual time makes it use the value from SetIterationTime.
        benchmark::RegisterBenchmark(name, [url, run](benchmark::State &state) { measure(state, url, run); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    };
    add("range_1MiB/lumetra", ours, range);
    add("range_1MiB/nginx", theirs, range);
    add("whole_8MiB/lumetra", ours, whole);
    add("whole_8MiB/nginx", theirs, whole);
    add("load_200_clients/lumetra", ours, loadRun("ours.lua", ourLoadTargets));
    add("load_200_clients/nginx", theirs, loadRun("theirs.lua", theirLoadTargets));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
