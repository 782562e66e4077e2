// Playback quality on the real engine. Tones of 1, 5 and 10 kHz at -6 dBFS, played by the player page
// from the audio server into a private PulseAudio null sink, each play recorded from the sink's
// monitor: both ways of playing (FLAC by the media element, Ogg Vorbis through Web Audio), each at
// 1.0, the default speed (639 Hz), and the lowest and highest speeds. The recordings go to <folder>,
// listed in <folder>/plays.tsv with the stream underruns the server logged during each play (in
// seconds from the recording's start), when each play was asked for, the positions the page reported
// while it played, and the audio context's output latency; bench/playback_quality.sh analyses them.
// Last, it prints how long the page's resampler takes for five minutes of stereo at the default speed.
//
// With "ui" or "page" as <busy>, the application's main thread or the page's is kept busy for 200 ms
// of every 500 ms while each tone plays: whether our own work there can delay the engine's output.
//
// Usage: bench_playback_quality <folder> [rounds (default 2)] [busy: ui | page]

#include "core/Frequencies.h"
#include "core/Preferences.h"
#include "playback/EngineAudioOutput.h"
#include "playback/PlayerProviderWindows.h"
#include "playback/PlayerScripts.h"
#include "playback/WebEngineWebView.h"
#include "support/AudioFixtures.h"
#include "support/SoundServer.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtWebEngineQuick>

#include <chrono>
#include <cstdio>

namespace {
constexpr double kToneSeconds = 4;
constexpr double kToneAmplitude = 0.5; // -6 dBFS
constexpr int kTimeoutMs = 30000;
constexpr int kTones[] = {1000, 5000, 10000};
constexpr std::chrono::milliseconds kBusyEvery{500};
constexpr std::chrono::milliseconds kBusyFor{200};
// 1.0 (440 Hz), the default, the lowest (741 Hz) and the highest (285 Hz) speeds.
constexpr int kFrequencyIndexes[] = {5, Frequencies::defaultIndex, 8, 1};

struct Path
{
    const char *name;
    const char *extension;
};
constexpr Path kPaths[] = {{"media element", "flac"}, {"web audio", "ogg"}};

// Resamples five minutes of stereo as the page's resampler worker does, in half-second chunks, in a
// worker of its own, and answers in ms.
const QString kResamplingTime = QStringLiteral(R"(
(() => {
  window.resamplingMs = null;
  const timing = `
    const { input, output } = converterRates(%1);
    const converterType = LibSampleRate.ConverterType.SRC_SINC_MEDIUM_QUALITY;
    LibSampleRate.create(2, input, output, { converterType }).then(converter => {
      const frames = 24000;
      const chunk = new Float32Array(frames * 2).map((_, i) => Math.sin(i * 0.01));
      const start = performance.now();
      for (let done = 0; done < 300 * 48000; done += frames) {
        converter.full(chunk);
      }
      postMessage(performance.now() - start);
      converter.destroy();
    });`;
  const source = [window.resamplerScript, document.getElementById("resampler").textContent, timing];
  const worker = new Worker(URL.createObjectURL(new Blob(source, { type: "text/javascript" })));
  worker.onmessage = ({ data }) => {
    window.resamplingMs = data;
    worker.terminate();
  };
})())");

enum class Busy { None, Ui, Page };

// Keeps the page's main thread busy for kBusyFor of every kBusyEvery, or stops doing so.
const QString kBusyPage = QStringLiteral(R"(
window.busyPage = setInterval(() => {
  const start = performance.now();
  while (performance.now() - start < %1) {}
}, %2);)");
const QString kIdlePage = QStringLiteral("clearInterval(window.busyPage);");

const QString kOutputLatency = QStringLiteral("audioContext && audioContext.outputLatency");

// Keeps the calling thread busy for kBusyFor.
void spinForBusyTime()
{
    QElapsedTimer spin;
    spin.start();
    while (spin.elapsed() < kBusyFor.count()) {
    }
}

class Driver
{
public:
    Driver(Preferences &preferences, const QString &library, SoundServer &soundServer, Busy busy)
        : m_player(preferences, std::make_unique<WebEngineWebView>(), TestHolders::emptyLibraryPlaylist()),
          m_soundServer(soundServer),
          m_busy(busy)
    {
        m_busyUi.setInterval(kBusyEvery);
        QObject::connect(&m_busyUi, &QTimer::timeout, &spinForBusyTime);
        m_player.setLibraryFolders({library});
        m_player.startPage();
        QObject::connect(&m_player.webView(), &WebView::messageReceived, &m_player,
                         [this](const QJsonValue &message) { m_messages.append(message.toString()); });
    }

    bool start()
    {
        if (!QTest::qWaitFor([this] { return !m_player.serverUrl().isEmpty(); }, kTimeoutMs))
            return false;
        run(PlayerScripts::initAudioContext);
        return true;
    }

    // What a play gave beside its recording: when the play was asked for and the positions the page
    // reported meanwhile, in seconds from the recording's first frame, and the output latency the
    // audio context reported, in seconds (negative when there is none).
    struct Play
    {
        SoundServer::Recording recording;
        double askedAt = 0;
        QList<std::pair<double, double>> positions; // (when, position)
        double outputLatency = -1;
    };

    // Plays `file` to its end at frequency `index` while recording, asking for the position every
    // 250 ms.
    Play record(const QString &file, int index, const QString &recording)
    {
        using Clock = std::chrono::steady_clock;
        QCoro::waitFor(m_player.setPitch(index));
        Clock::time_point askedAt;
        QList<std::pair<Clock::time_point, double>> positions;
        double outputLatency = -1;
        Play play;
        play.recording = m_soundServer.record(recording, [&] {
            const qsizetype from = m_messages.size();
            const auto ended = [&] { return m_messages.indexOf(QStringLiteral("songEnded"), from) >= 0; };
            setBusy(true);
            askedAt = Clock::now();
            run(PlayerScripts::playWithPath(m_player._trackUrl(file)));
            QDeadlineTimer deadline(kTimeoutMs);
            while (!ended() && !deadline.hasExpired()) {
                QTest::qWait(250);
                // A position counts when the page answered at once, so its moment is known to 5 ms.
                const Clock::time_point asking = Clock::now();
                const double position = run(PlayerScripts::position).toDouble(-1);
                const Clock::time_point answered = Clock::now();
                if (answered - asking < std::chrono::milliseconds(10))
                    positions.append({asking + (answered - asking) / 2, position});
                if (outputLatency < 0)
                    outputLatency = run(kOutputLatency).toDouble(-1);
            }
            setBusy(false);
            return ended();
        });
        if (!play.recording.firstFrame)
            return play;
        const auto seconds = [&](Clock::time_point at) {
            return std::chrono::duration<double>(at - *play.recording.firstFrame).count();
        };
        play.askedAt = seconds(askedAt);
        for (const auto &[at, position] : positions)
            play.positions.append({seconds(at), position});
        play.outputLatency = outputLatency;
        return play;
    }

    double resamplingMs()
    {
        run(kResamplingTime.arg(Frequencies::speedRatio[Frequencies::defaultIndex], 0, 'g', 17));
        double ms = -1;
        const bool done = QTest::qWaitFor(
            [&] { return (ms = run(QStringLiteral("window.resamplingMs")).toDouble(-1)) >= 0; }, 600000);
        return done ? ms : -1;
    }

    void dispose() { m_player.disposeWebView(); }

private:
    QJsonValue run(const QString &script) { return QCoro::waitFor(m_player.webView().executeScript(script)); }

    void setBusy(bool busy)
    {
        switch (m_busy) {
        case Busy::None:
            break;
        case Busy::Ui:
            if (busy)
                m_busyUi.start();
            else
                m_busyUi.stop();
            break;
        case Busy::Page:
            run(busy ? kBusyPage.arg(kBusyFor.count()).arg(kBusyEvery.count()) : kIdlePage);
            break;
        }
    }

    PlayerProviderWindows m_player;
    SoundServer &m_soundServer;
    const Busy m_busy;
    QTimer m_busyUi;
    QStringList m_messages;
};

int measure(const QDir &folder, int rounds, Busy busy)
{
    SoundServer soundServer;
    if (!soundServer.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(soundServer.error()));
        return 1;
    }
    qputenv("PULSE_SERVER", soundServer.address().toLocal8Bit());

    QTemporaryDir library;
    const auto toneFile = [&](int hertz, const Path &path) {
        return library.filePath(QStringLiteral("tone-%1.%2").arg(hertz).arg(QLatin1String(path.extension)));
    };
    for (const Path &path : kPaths) {
        for (int hertz : kTones) {
            if (!AudioFixtures::makeTone(toneFile(hertz, path), kToneSeconds, hertz, kToneAmplitude))
                return 1;
        }
    }
    QFile table(folder.filePath(QStringLiteral("plays.tsv")));
    if (!table.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(table.fileName()));
        return 1;
    }
    table.write("path\thertz\tspeed\trecording\tunderruns\tasked\tpositions\toutput latency\n");

    Preferences preferences;
    Driver driver(preferences, library.path(), soundServer, busy);
    if (!driver.start()) {
        std::fprintf(stderr, "the player did not start\n");
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        for (const Path &path : kPaths) {
            for (int hertz : kTones) {
                for (int index : kFrequencyIndexes) {
                    const QString recording = QStringLiteral("%1-%2-%3-%4.raw")
                                                  .arg(QLatin1String(path.extension))
                                                  .arg(hertz)
                                                  .arg(Frequencies::hertz[index])
                                                  .arg(round);
                    const Driver::Play play = driver.record(toneFile(hertz, path), index, folder.filePath(recording));
                    if (!play.recording.played || !play.recording.firstFrame) {
                        std::fprintf(stderr, "%s did not play\n", qPrintable(recording));
                        return 1;
                    }
                    QStringList underruns;
                    for (double second : play.recording.underruns)
                        underruns.append(QString::number(second, 'f', 3));
                    QStringList positions;
                    for (const auto &[at, position] : play.positions)
                        positions.append(QString::number(at, 'f', 4) + QLatin1Char(':') + QString::number(position, 'f', 4));
                    table.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\n")
                                    .arg(QLatin1String(path.name))
                                    .arg(hertz)
                                    .arg(Frequencies::speedRatio[index], 0, 'g', 17)
                                    .arg(recording)
                                    .arg(underruns.join(QLatin1Char(' ')))
                                    .arg(play.askedAt, 0, 'f', 4)
                                    .arg(positions.join(QLatin1Char(' ')))
                                    .arg(play.outputLatency, 0, 'f', 4)
                                    .toUtf8());
                    table.flush();
                    std::fprintf(stderr, "%s: %lld underruns\n", qPrintable(recording),
                                 static_cast<long long>(underruns.size()));
                }
            }
        }
    }
    std::printf("resampling 5 minutes of stereo at %.9g in a worker of the page: %.0f ms\n",
                Frequencies::speedRatio[Frequencies::defaultIndex], driver.resamplingMs());
    driver.dispose();
    return 0;
}
}

int main(int argc, char *argv[])
{
    TestEnvironment environment;
    EngineAudioOutput::configure();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    const QString busyName = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const Busy busy = busyName == QLatin1String("ui")     ? Busy::Ui
                      : busyName == QLatin1String("page") ? Busy::Page
                                                          : Busy::None;
    if (argc < 2 || (busy == Busy::None && !busyName.isEmpty())) {
        std::fprintf(stderr, "usage: %s <folder> [rounds] [busy: ui | page]\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    return measure(folder, argc > 2 ? std::atoi(argv[2]) : 2, busy);
}
