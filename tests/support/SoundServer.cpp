#include "support/SoundServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <csignal>
#include <filesystem>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {
// Applies to each wait separately, so start() can take up to twice this long: once for the
// process, once for its socket.
constexpr int startTimeoutMs = 10000;
// The server creates the sink under this name and the recorder reads "capture.monitor", so both
// must use the same constant.
const QString sinkName = QStringLiteral("capture");

QString logPath(const QTemporaryDir &folder)
{
    return folder.filePath(QStringLiteral("server.log"));
}

// The tools' environment: the server's folders, away from any user's own sound server.
QProcessEnvironment clientEnvironment(const QTemporaryDir &folder, const QString &address)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
        environment.insert(QString::fromLatin1(name), folder.path());
    environment.insert(QStringLiteral("PULSE_SERVER"), address);
    // The recorder keeps its own short buffer, whatever the player's streams are given.
    environment.remove(QStringLiteral("PULSE_LATENCY_MSEC"));
    return environment;
}

// Waits for `predicate` while events are handled, up to `timeoutMs`.
template <typename Predicate>
bool waitFor(Predicate predicate, int timeoutMs)
{
    // The predicate is tried before the deadline is looked at, so a condition that already holds
    // succeeds even with a timeout of 0.
    const QDeadlineTimer deadline(timeoutMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}
}

SoundServer::~SoundServer()
{
    stopRecording();
    m_server.sendSignal(SIGTERM);
    m_server.waitForExit(5s); // else it is killed as m_server goes
}

QString SoundServer::address() const
{
    // The same path as the socket given to the server in start(); the two have to stay equal.
    return QStringLiteral("unix:") + m_folder.filePath(QStringLiteral("native"));
}

bool SoundServer::start()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parecord")).isEmpty()) {
        m_error = QStringLiteral("pulseaudio or parecord is not installed (packages pulseaudio, pulseaudio-utils)");
        return false;
    }
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder for the sound server");
        return false;
    }
    // No configuration files (-n): the one sink and the one socket, and the server never exits idle.
    const bool started = m_server.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
                             QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
                             QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=debug"),
                             QStringLiteral("--log-time=1"),
                             QStringLiteral("--load=module-null-sink sink_name=%1 rate=%2 channels=%3 format=float32le")
                                 .arg(sinkName)
                                 .arg(sampleRate)
                                 .arg(channels),
                             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=")
                                 + m_folder.filePath(QStringLiteral("native"))},
                                        clientEnvironment(m_folder, address()), {}, logPath(m_folder));
    const QString socket = m_folder.filePath(QStringLiteral("native"));
    if (!started || !waitFor([&] { return QFileInfo::exists(socket) || !m_server.isRunning(); }, startTimeoutMs)
        || !m_server.isRunning()) {
        QFile log(logPath(m_folder));
        const QString why = !started ? QStringLiteral("it could not be run")
                            : log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000))
                                                            : QStringLiteral("no log");
        m_error = QStringLiteral("pulseaudio did not start: ") + why;
        return false;
    }
    return true;
}

bool SoundServer::startRecording(const QString &path)
{
    // A short latency: the sink renders no further ahead of its clock than its recorder allows, so the
    // recording's clock (Recording::firstFrame) places each frame to within 5 ms.
    const bool started = m_recorder.start(
        QStringLiteral("parecord"),
        {QStringLiteral("--raw"), QStringLiteral("--device=") + sinkName + QStringLiteral(".monitor"),
         QStringLiteral("--format=float32le"), QStringLiteral("--rate=%1").arg(sampleRate),
         QStringLiteral("--channels=%1").arg(channels), QStringLiteral("--latency-msec=5"), path},
        clientEnvironment(m_folder, address()));
    // Recording has begun once the first frames reach the file.
    return started && waitFor([&] { return QFileInfo(path).size() > 0 || !m_recorder.isRunning(); }, startTimeoutMs)
           && m_recorder.isRunning();
}

void SoundServer::stopRecording()
{
    if (!m_recorder.isRunning())
        return;
    // parecord writes out what it holds and closes the file on an interrupt.
    m_recorder.sendSignal(SIGINT);
    if (!m_recorder.waitForExit(5s)) {
        m_recorder.sendSignal(SIGKILL);
        m_recorder.waitForExit(5s);
    }
}

QList<double> SoundServer::underrunsSince(qint64 logOffset, const QString &path) const
{
    QFile log(logPath(m_folder));
    // The offset skips what earlier recordings logged.
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text) || !log.seek(logOffset))
        return {};
    // Each line starts with the server's clock: "(  12.345|   0.001) ...". The recorder names its
    // stream after the file it writes.
    const QByteArray recorderCreated = "Created output";
    // The quotes keep a path from matching a longer one that merely begins with it.
    const QByteArray recording = '"' + path.toLocal8Bit() + '"';
    std::optional<double> start;
    QList<double> underruns;
    while (!log.atEnd()) {
        const QByteArray line = log.readLine();
        const qsizetype bar = line.indexOf('|');
        if (!line.startsWith('(') || bar < 0)
            continue;
        bool timed = false;
        // In "(  12.345|   0.001)" the bar is at index 9, so the 8 characters from index 1 are
        // read and give 12.345.
        const double time = line.mid(1, bar - 1).trimmed().toDouble(&timed);
        if (!timed)
            continue;
        if (line.contains(recorderCreated) && line.contains(recording)) {
            // From here on underruns count. With a start at 12.345, one logged at 13.100 is
            // returned as 0.755; those before the start are passed over.
            start = time;
        } else if (start && line.contains("underrun of '")) {
            underruns.append(time - *start);
        }
    }
    return underruns;
}

namespace {
// Watches a recording grow: a frame reaches the file after the sink played it, so the earliest of
// (a moment, less the frames on file by then) is when the sink played frame 0, late by the least
// delay the recorder took to deliver.
class RecordingClock
{
public:
    explicit RecordingClock(const QString &path)
        : m_watcher([this, file = std::filesystem::path(path.toStdString())](std::stop_token stop) {
              while (!stop.stop_requested()) {
                  std::error_code error;
                  const auto bytes = std::filesystem::file_size(file, error);
                  const auto now = std::chrono::steady_clock::now();
                  if (!error && bytes > 0) {
                      const auto frames = bytes / (sizeof(float) * SoundServer::channels);
                      const auto onFile = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(double(frames) / SoundServer::sampleRate));
                      m_firstFrame = m_firstFrame ? std::min(*m_firstFrame, now - onFile) : now - onFile;
                  }
                  std::this_thread::sleep_for(std::chrono::microseconds(500));
              }
          })
    {
    }

    // Once the recording has stopped.
    std::optional<std::chrono::steady_clock::time_point> firstFrame()
    {
        m_watcher.request_stop();
        m_watcher.join();
        return m_firstFrame;
    }

private:
    std::optional<std::chrono::steady_clock::time_point> m_firstFrame;
    std::jthread m_watcher;
};
}

SoundServer::Recording SoundServer::record(const QString &path, const std::function<bool()> &play)
{
    const qint64 logOffset = QFileInfo(logPath(m_folder)).size();
    QFile::remove(path);
    RecordingClock clock(path);
    if (!startRecording(path))
        return {};
    const bool played = play();
    QTest::qWait(200);
    stopRecording();
    if (!played)
        return {};
    return {played, underrunsSince(logOffset, path), clock.firstFrame()};
}
