// Throughput and latency of the audio server against nginx serving the same file with sendfile over
// loopback (nginx as Debian runs it: a worker per core), measured by wrk in the same run. Each benchmark is one wrk run; use
// --benchmark_repetitions for medians (bench/audio_server_vs_nginx.sh does).
#include "providers/PlayerScripts.h"
#include "services/AudioFileServer.h"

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
const QByteArray oneMiBRange = "Range: bytes=1048576-2097151";
const int wrkSeconds = qEnvironmentVariableIsSet("WRK_SECONDS") ? qEnvironmentVariableIntValue("WRK_SECONDS") : 3;

struct WrkResult
{
    double requestsPerSecond = 0;
    double mibPerSecond = 0;
    double p99Ms = 0;
    QString error;
};

double scaled(const QString &number, const QString &unit, const QHash<QString, double> &factors)
{
    return number.toDouble() * factors.value(unit, 1.0);
}

WrkResult runWrk(const QString &url, const QByteArray &header)
{
    QStringList arguments{"-t1", "-c4", "-d" + QString::number(wrkSeconds) + "s", "--latency"};
    if (!header.isEmpty())
        arguments << "-H" << QString::fromLatin1(header);
    arguments << url;
    QProcess wrk;
    wrk.start("wrk", arguments);
    WrkResult result;
    if (!wrk.waitForFinished((wrkSeconds + 30) * 1000) || wrk.exitCode() != 0) {
        result.error = "wrk failed: " + QString::fromLocal8Bit(wrk.readAllStandardError());
        return result;
    }
    const QString output = QString::fromLocal8Bit(wrk.readAllStandardOutput());
    if (output.contains("Non-2xx") || output.contains("Socket errors")) {
        result.error = "wrk saw errors:\n" + output;
        return result;
    }
    const auto requests = QRegularExpression(R"(Requests/sec:\s+([\d.]+))").match(output);
    const auto transfer = QRegularExpression(R"(Transfer/sec:\s+([\d.]+)(B|KB|MB|GB))").match(output);
    const auto p99 = QRegularExpression(R"(\s99%\s+([\d.]+)(us|ms|s)\b)").match(output);
    if (!requests.hasMatch() || !transfer.hasMatch() || !p99.hasMatch()) {
        result.error = "cannot read wrk's output:\n" + output;
        return result;
    }
    result.requestsPerSecond = requests.captured(1).toDouble();
    result.mibPerSecond = scaled(transfer.captured(1), transfer.captured(2),
                                 {{"B", 1.0 / (1 << 20)}, {"KB", 1.0 / 1024}, {"MB", 1.0}, {"GB", 1024.0}});
    result.p99Ms = scaled(p99.captured(1), p99.captured(2), {{"us", 0.001}, {"ms", 1.0}, {"s", 1000.0}});
    return result;
}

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
        config.close();
        m_process.start("nginx", {"-p", m_dir.path(), "-c", config.fileName(), "-g", "daemon off;"});
        m_process.waitForStarted();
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
    QTemporaryDir m_dir;
    quint16 m_port;
    QProcess m_process;
};

void measure(benchmark::State &state, const QString &url, const QByteArray &header)
{
    for (auto _ : state) {
        const WrkResult result = runWrk(url, header);
        if (!result.error.isEmpty()) {
            state.SkipWithError(qPrintable(result.error));
            return;
        }
        state.SetIterationTime(wrkSeconds);
        state.counters["req_per_s"] = result.requestsPerSecond;
        state.counters["MiB_per_s"] = result.mibPerSecond;
        state.counters["p99_ms"] = result.p99Ms;
    }
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir library;
    QFile track(library.filePath("track.mp3"));
    track.open(QIODevice::WriteOnly);
    QByteArray bytes(fileBytes, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    track.write(bytes);
    track.close();

    const AudioFileServer server({library.path()});
    const Nginx nginx(library.path());
    const QString ours = PlayerScripts::trackUrl(server.url(), track.fileName());
    const QString theirs = nginx.url("track.mp3");

    const auto add = [](const char *name, QString url, QByteArray header) {
        benchmark::RegisterBenchmark(name, [url, header](benchmark::State &state) { measure(state, url, header); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    };
    add("range_1MiB/lumetra", ours, oneMiBRange);
    add("range_1MiB/nginx", theirs, oneMiBRange);
    add("whole_8MiB/lumetra", ours, {});
    add("whole_8MiB/nginx", theirs, {});

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
