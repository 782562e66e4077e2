// A changed-only library build over 2 000 unchanged files: wall time against the floor the pacing
// sets (10 ms per supported file) and the longest stall of the UI thread meanwhile; beside it the
// peer, mpd, updating its database over the same files.
#include "app/HolderWiring.h"
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "support/AudioFixtures.h"
#include "support/ScriptedWebView.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {
constexpr int fileCount = 2000;
constexpr double pacingFloorMs = fileCount * 10.0;

QTemporaryDir &musicFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// 2 000 files in 40 folders, copied from one tone per format.
void makeMusic()
{
    const QString root = musicFolder().path();
    const QStringList extensions{"mp3", "flac", "ogg", "m4a", "opus"};
    QStringList tones;
    for (const auto &extension : extensions) {
        const QString tone = root + QStringLiteral("/tone.") + extension;
        if (!AudioFixtures::makeTone(tone, 1.0))
            qFatal("ffmpeg could not make %s", qPrintable(tone));
        tones.append(tone);
    }
    for (int i = 0; i < fileCount; ++i) {
        const QString folder = root + QStringLiteral("/Album %1").arg(i % 40);
        QDir().mkpath(folder);
        const QString &tone = tones[i % tones.size()];
        QFile::copy(tone, folder + QStringLiteral("/Track %1.").arg(i) + QFileInfo(tone).suffix());
    }
    for (const auto &tone : tones)
        QFile::remove(tone);
}

// The UI thread's lateness: a 1 ms timer that records how late each tick comes.
class StallRecorder
{
public:
    StallRecorder()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestNs = std::max(m_longestNs, now - m_lastNs - 1000000);
            m_lastNs = now;
        });
        m_clock.start();
        m_lastNs = m_clock.nsecsElapsed();
        m_timer.start();
    }
    double longestMs() const { return double(m_longestNs) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

LibraryProvider *library()
{
    static LibraryProvider *provider = [] {
        static Preferences preferences;
        auto *made = new LibraryProvider(preferences, LibraryParts{});
        static PlayerProviderWindows player(preferences, std::make_unique<ScriptedWebView>(), made->libraryPlaylist());
        HolderWiring::connectLibraryToPlayer(*made, player);
        while (!made->libraryLoaded())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        made->addFolderPath(musicFolder().path());
        QCoro::waitFor(made->createLibrary(false)); // the first build reads every file's tags
        return made;
    }();
    return provider;
}

void BM_ChangedOnlyBuildOfUnchangedFiles(benchmark::State &state)
{
    LibraryProvider *provider = library();
    double longestStallMs = 0;
    for (auto _ : state) {
        StallRecorder stalls;
        QElapsedTimer wall;
        wall.start();
        QCoro::waitFor(provider->createLibrary(true));
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
        longestStallMs = stalls.longestMs();
    }
    state.counters["songs"] = double(provider->songCount());
    state.counters["floor_ms"] = pacingFloorMs;
    state.counters["longest_ui_stall_ms"] = longestStallMs;
}

// The peer: mpd with its own database, driven over its Unix socket.
class Mpd
{
public:
    Mpd()
    {
        const QString socketPath = m_dir.filePath(QStringLiteral("socket"));
        QFile config(m_dir.filePath(QStringLiteral("mpd.conf")));
        config.open(QIODevice::WriteOnly);
        config.write(QStringLiteral("music_directory \"%1\"\ndb_file \"%2\"\nstate_file \"%3\"\n"
                                    "bind_to_address \"%4\"\naudio_output {\n type \"null\"\n name \"none\"\n}\n")
                         .arg(musicFolder().path(), m_dir.filePath(QStringLiteral("database")),
                              m_dir.filePath(QStringLiteral("state")), socketPath)
                         .toUtf8());
        config.close();
        m_process.start(QStringLiteral("mpd"), {QStringLiteral("--no-daemon"), config.fileName()});
        for (int attempt = 0; attempt < 200 && m_socket.state() != QLocalSocket::ConnectedState; ++attempt) {
            QThread::msleep(25);
            m_socket.connectToServer(socketPath);
            m_socket.waitForConnected(100);
        }
        readReply(); // the greeting
    }
    ~Mpd()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    // Sends one command and returns its answer up to "OK" (or the "ACK" line).
    QByteArray command(const QByteArray &line)
    {
        m_socket.write(line + '\n');
        m_socket.flush();
        return readReply();
    }

    // Starts an update and waits until mpd reports none under way.
    void updateAndWait(const QByteArray &kind)
    {
        command(kind);
        while (command("status").contains("updating_db:"))
            QThread::msleep(5);
    }

private:
    QByteArray readReply()
    {
        QByteArray reply;
        while (!reply.endsWith("OK\n") && !reply.contains("ACK ")) {
            if (!m_socket.waitForReadyRead(30000))
                break;
            reply += m_socket.readAll();
        }
        return reply;
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QLocalSocket m_socket;
};

Mpd &mpd()
{
    static Mpd peer;
    static const bool built = (peer.updateAndWait("update"), true); // the first update reads every file
    Q_UNUSED(built);
    return peer;
}

// "update" over unchanged files compares modification times, as a changed-only build does;
// "rescan" reads every file again.
void BM_Mpd(benchmark::State &state, const QByteArray &command)
{
    Mpd &peer = mpd();
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        peer.updateAndWait(command);
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
    }
    const QByteArray stats = peer.command("stats");
    const qsizetype at = stats.indexOf("songs: ");
    state.counters["songs"] = at < 0 ? 0 : stats.mid(at + 7, stats.indexOf('\n', at) - at - 7).toDouble();
}
}

BENCHMARK(BM_ChangedOnlyBuildOfUnchangedFiles)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mpd, UpdateOfUnchangedFiles, QByteArray("update"))->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mpd, RescanOfAllFiles, QByteArray("rescan"))->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    TestEnvironment environment;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    makeMusic();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
