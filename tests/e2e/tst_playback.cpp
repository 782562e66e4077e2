#include "core/Frequencies.h"
#include "core/Preferences.h"
#include "playback/AudioFileServer.h"
#include "playback/EngineAudioOutput.h"
#include "playback/PlayerProviderWindows.h"
#include "playback/PlayerScripts.h"
#include "playback/VolumeCurve.h"
#include "playback/WebEngineWebView.h"
#include "support/AudioFixtures.h"
#include "support/SoundServer.h"
#include "support/SpawnedProcess.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"
#include "support/ToneAnalysis.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <QtWebEngineQuick>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>

Q_DECLARE_METATYPE(LevelingMode)

// Real tracks through the real server and the real web engine, offscreen, into a private sound server
// whose output is recorded (or, where none can start, into the engine's silent output).
class TestPlayback : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        double playingSeconds;   // from "running" to "songEnded"
        double positionRate;     // track seconds per wall-clock second, from position()
    };

    static constexpr double toneSeconds = 6.0;
    static constexpr int messageTimeoutMs = 20000;

    static constexpr int retunedToneHertz = 10000;
    static constexpr double levelToneSeconds = 3.0;
    static constexpr double levelAmplitude = 0.501187; // -6 dBFS

    QTemporaryDir m_library;
    SoundServer m_soundServer;
    QString m_noSoundServer; // why there is none
    Preferences m_preferences; // outlives the player
    std::unique_ptr<PlayerProviderWindows> m_player;
    QElapsedTimer m_clock;
    QList<std::pair<QString, qint64>> m_messages; // what the page posted, with the time it arrived

    // The time of the first `message` posted after the first `from` messages.
    std::optional<qint64> arrival(const QString &message, qsizetype from) const
    {
        for (qsizetype i = from; i < m_messages.size(); ++i) {
            if (m_messages[i].first == message)
                return m_messages[i].second;
        }
        return std::nullopt;
    }

    bool waitForMessage(const QString &message, qsizetype from, int timeoutMs = messageTimeoutMs)
    {
        return QTest::qWaitFor([&] { return arrival(message, from).has_value(); }, timeoutMs);
    }

    void start(const QString &file)
    {
        run(PlayerScripts::playWithPath(m_player->_trackUrl(m_library.filePath(file))));
    }

    QJsonValue run(const QString &script)
    {
        return QCoro::waitFor(m_player->webView().executeScript(script));
    }

    double position()
    {
        return run(PlayerScripts::position).toDouble(-1);
    }

    // Plays `file` at frequency `index` to its end, measuring as it goes.
    std::optional<Run> play(const QString &file, int index)
    {
        QCoro::waitFor(m_player->setPitch(index));
        const qsizetype from = m_messages.size();
        start(file);
        if (!waitForMessage(QStringLiteral("running"), from))
            return std::nullopt;

        QTest::qWait(300);
        const qint64 firstAt = m_clock.elapsed();
        const double first = position();
        QTest::qWait(1500);
        const qint64 secondAt = m_clock.elapsed();
        const double second = position();

        if (!waitForMessage(QStringLiteral("songEnded"), from))
            return std::nullopt;
        const qint64 playing = *arrival(QStringLiteral("songEnded"), from) - *arrival(QStringLiteral("running"), from);
        return Run{double(playing) / 1000.0, (second - first) * 1000.0 / double(secondAt - firstAt)};
    }

    // Records what `playOnce` plays (false when the page did not play it). An underrun of the engine's
    // stream on a busy machine breaks the tone, so such a play is played again (three plays at most).
    std::vector<double> record(const std::function<bool()> &playOnce)
    {
        const QString recording = m_library.filePath(QStringLiteral("recording.raw"));
        for (int attempt = 0; attempt < 3; ++attempt) {
            const SoundServer::Recording recorded = m_soundServer.record(recording, playOnce);
            if (!recorded.played)
                return {};
            if (recorded.underruns.isEmpty())
                break;
            qInfo("The engine's stream underran: playing again");
        }
        return ToneAnalysis::firstChannel(recording, SoundServer::channels);
    }

    // The RMS level of a tone in dBFS.
    static double levelDb(std::span<const double> tone)
    {
        double energy = 0;
        for (const double sample : tone)
            energy += sample * sample;
        return 10 * std::log10(energy / double(tone.size()));
    }

    // The level of the tone in `file` as ffmpeg decodes it: a lossy codec moves it a little from
    // the level it was made at, and the page plays what the codec gives.
    std::optional<double> decodedLevelDb(const QString &file)
    {
        const QString raw = m_library.filePath(file + QStringLiteral(".raw"));
        using namespace std::chrono_literals;
        const auto ffmpeg = SpawnedProcess::runToEnd(
            QStringLiteral("ffmpeg"),
            {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
             QStringLiteral("-i"), m_library.filePath(file), QStringLiteral("-f"), QStringLiteral("f32le"),
             QStringLiteral("-ar"), QString::number(SoundServer::sampleRate), raw},
            60s);
        if (!ffmpeg || ffmpeg->exitCode != 0)
            return std::nullopt;
        const std::vector<double> samples = ToneAnalysis::firstChannel(raw, SoundServer::channels);
        const std::span<const double> tone = ToneAnalysis::tone(samples, SoundServer::sampleRate, 0.3);
        return tone.empty() ? std::nullopt : std::optional(levelDb(tone));
    }

    static bool tagReplayGain(const QString &path, const QString &gain, const QString &peak)
    {
        TagLib::FileRef file(QFile::encodeName(path).constData());
        if (file.isNull())
            return false;
        TagLib::PropertyMap properties = file.file()->properties();
        properties.replace("REPLAYGAIN_TRACK_GAIN", TagLib::String(gain.toStdString()));
        properties.replace("REPLAYGAIN_TRACK_PEAK", TagLib::String(peak.toStdString()));
        file.file()->setProperties(properties);
        return file.save();
    }

    // Plays `file` through the player's own start, as a click on the song does.
    bool playSong(const QString &file)
    {
        auto song = std::make_shared<Song>();
        song->path = m_library.filePath(file);
        auto queue = std::make_shared<Playlist>();
        queue->songList->push_back(song);
        const qsizetype from = m_messages.size();
        QCoro::waitFor(m_player->playFromPlaylist(0, queue));
        return waitForMessage(QStringLiteral("songEnded"), from);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_library.isValid());
        for (const char *name : {"tone.mp3", "tone.ogg"})
            QVERIFY(AudioFixtures::makeTone(m_library.filePath(QString::fromLatin1(name)), toneSeconds));
        QVERIFY(AudioFixtures::makeTone(m_library.filePath(QStringLiteral("high.ogg")), toneSeconds, retunedToneHertz));
        // -6 dBFS tagged -6 dB, and 0.5 tagged +9 dB, which its peak holds to +6.02 dB.
        for (const char *extension : {"mp3", "ogg"}) {
            const QString quieter = m_library.filePath(QStringLiteral("minus6.") + QLatin1String(extension));
            QVERIFY(AudioFixtures::makeTone(quieter, levelToneSeconds, 1000, levelAmplitude));
            QVERIFY(tagReplayGain(quieter, QStringLiteral("-6.00 dB"), QString::number(levelAmplitude)));
            const QString louder = m_library.filePath(QStringLiteral("plus9.") + QLatin1String(extension));
            QVERIFY(AudioFixtures::makeTone(louder, levelToneSeconds, 1000, 0.5));
            QVERIFY(tagReplayGain(louder, QStringLiteral("+9.00 dB"), QStringLiteral("0.500000")));
        }
        // The engine's audio process starts with the first sound and takes the server from the environment.
        if (m_soundServer.start())
            qputenv("PULSE_SERVER", m_soundServer.address().toLocal8Bit());
        else
            m_noSoundServer = m_soundServer.error();
        m_preferences.setFrequencyIndex(Frequencies::defaultIndex);

        m_clock.start();
        m_player = std::make_unique<PlayerProviderWindows>(m_preferences, std::make_unique<WebEngineWebView>(),
                                                           TestHolders::emptyLibraryPlaylist());
        m_player->setLibraryFolders({m_library.path()});
        m_player->startPage();
        connect(&m_player->webView(), &WebView::messageReceived, this,
                [this](const QJsonValue &message) { m_messages.append({message.toString(), m_clock.elapsed()}); });
        QTRY_VERIFY_WITH_TIMEOUT(!m_player->serverUrl().isEmpty(), messageTimeoutMs);
        run(PlayerScripts::initAudioContext);
    }

    void playsAtTheChosenSpeed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("mp3 (media element)") << QStringLiteral("tone.mp3");
        QTest::newRow("ogg vorbis (web audio)") << QStringLiteral("tone.ogg");
    }

    // The stored frequency (639 Hz) plays first, then 440 Hz; the playing times differ by the ratio.
    void playsAtTheChosenSpeed()
    {
        QFETCH(QString, file);
        const quint64 rangesBefore = m_player->audioServer().partialAnswerCount();
        const double expected = Frequencies::speedRatio[Frequencies::defaultIndex];
        std::optional<Run> retuned;
        std::optional<Run> standard;
        // On a busy machine the engine's own output stream underruns now and then, and its clock
        // stalls with it. A pair that shows such a stall, in its clocks or in a playing time that
        // strays from the tone's length at its speed, is measured again (three pairs at most).
        const auto steady = [expected](const Run &retunedRun, const Run &standardRun) {
            return qAbs(standardRun.positionRate - 1.0) < 0.03 && qAbs(retunedRun.positionRate / expected - 1.0) < 0.03
                   && qAbs(standardRun.playingSeconds / toneSeconds - 1.0) < 0.015
                   && qAbs(retunedRun.playingSeconds * expected / toneSeconds - 1.0) < 0.015;
        };
        for (int attempt = 0; attempt < 3; ++attempt) {
            retuned = play(file, Frequencies::defaultIndex);
            QVERIFY2(retuned, "no \"running\" or no \"songEnded\" at 639 Hz");
            standard = play(file, 5);
            QVERIFY2(standard, "no \"running\" or no \"songEnded\" at 440 Hz");
            if (steady(*retuned, *standard))
                break;
            qInfo("%s: the engine's clock stalled (played %.3f s and %.3f s, position rates %.4f and %.4f)",
                  qPrintable(file), standard->playingSeconds, retuned->playingSeconds, standard->positionRate,
                  retuned->positionRate);
        }
        const double timeRatio = standard->playingSeconds / retuned->playingSeconds;
        qInfo("%s: played %.3f s at 1.0 and %.3f s at %.9f, ratio %.4f; position rates %.4f and %.4f",
              qPrintable(file), standard->playingSeconds, retuned->playingSeconds, expected, timeRatio,
              standard->positionRate, retuned->positionRate);
        QVERIFY(standard->playingSeconds > toneSeconds * 0.8);
        QVERIFY(qAbs(timeRatio / expected - 1.0) < 0.03);
        QVERIFY(qAbs(standard->positionRate - 1.0) < 0.1);
        QVERIFY(qAbs(retuned->positionRate - expected) < 0.1);
        if (file.endsWith(QLatin1String(".mp3")))
            QVERIFY(m_player->audioServer().partialAnswerCount() > rangesBefore);
    }

    void controlsBehaveAlike_data()
    {
        playsAtTheChosenSpeed_data();
    }

    // Pause, play, seek, loop and stop act the same on both ways of playing.
    void controlsBehaveAlike()
    {
        QFETCH(QString, file);
        QCoro::waitFor(m_player->setPitch(5));
        qsizetype from = m_messages.size();
        start(file);
        QVERIFY(waitForMessage(QStringLiteral("running"), from));
        QTest::qWait(500);

        from = m_messages.size();
        run(PlayerScripts::pause);
        QVERIFY(waitForMessage(QStringLiteral("suspended"), from));
        const double pausedAt = position();
        QTest::qWait(500);
        QCOMPARE_LE(qAbs(position() - pausedAt), 0.05);

        from = m_messages.size();
        run(PlayerScripts::play);
        QVERIFY(waitForMessage(QStringLiteral("running"), from));
        QTest::qWait(700);
        QCOMPARE_GE(position(), pausedAt + 0.4);

        run(PlayerScripts::seek(2));
        QTest::qWait(200);
        const double afterSeek = position();
        QVERIFY2(afterSeek >= 1.9 && afterSeek < 2.8, qPrintable(QString::number(afterSeek)));

        from = m_messages.size();
        run(PlayerScripts::loop(true));
        run(PlayerScripts::seek(int(toneSeconds) - 1));
        QTest::qWait(2000);
        QVERIFY(!arrival(QStringLiteral("songEnded"), from));
        QCOMPARE_LT(position(), 1.5);

        run(PlayerScripts::loop(false));
        run(PlayerScripts::seek(int(toneSeconds) - 1));
        QVERIFY(waitForMessage(QStringLiteral("songEnded"), from, 5000));

        from = m_messages.size();
        start(file);
        QVERIFY(waitForMessage(QStringLiteral("running"), from));
        run(PlayerScripts::stopAll);
        QVERIFY(waitForMessage(QStringLiteral("suspended"), from));
        const double stoppedAt = position();
        QTest::qWait(500);
        QCOMPARE_LE(qAbs(position() - stoppedAt), 0.05);
    }

    void retunedWebAudioIsClean_data()
    {
        QTest::addColumn<int>("frequencyIndex");
        QTest::newRow("285 Hz, the highest speed") << 1;
        QTest::newRow("741 Hz, the lowest speed") << 8;
    }

    // A retuned Ogg Vorbis tone as the engine plays it, recorded from the sound server: its pitch moves
    // exactly by the speed, and the resampling leaves no image of it (a buffer source playing at the
    // speed itself interpolates linearly, which leaves one at -23 dBc).
    void retunedWebAudioIsClean()
    {
        if (!m_noSoundServer.isEmpty())
            QSKIP(qPrintable(QStringLiteral("No sound server to record from: ") + m_noSoundServer));
        QFETCH(int, frequencyIndex);
        const double expected = retunedToneHertz * Frequencies::speedRatio[frequencyIndex];
        const std::vector<double> samples
            = record([&] { return play(QStringLiteral("high.ogg"), frequencyIndex).has_value(); });
        const std::span<const double> tone = ToneAnalysis::tone(samples, SoundServer::sampleRate, 0.5);
        QVERIFY2(tone.size() > size_t(SoundServer::sampleRate), "no tone in the recording");
        const double measured = ToneAnalysis::frequency(tone, SoundServer::sampleRate, expected);
        const double cents = 1200 * std::log2(measured / expected);
        // Lines within 500 Hz are Vorbis's own, there at 1.0 too; an image lies kilohertz away.
        const double image = ToneAnalysis::strongestLineApart(tone, SoundServer::sampleRate, expected, 500);
        qInfo("%.6f Hz expected, %.6f Hz played (%.6f cents); strongest line 500 Hz or more away %.1f dBc", expected,
              measured, cents, image);
        QCOMPARE_LT(qAbs(cents), 0.01);
        QCOMPARE_LT(image, -60.0);
    }

    // A new speed while a Web Audio track plays takes over with no jump in the position: the recording
    // holds the tone at the old pitch, then at the new one.
    void speedChangesWhilePlaying()
    {
        if (!m_noSoundServer.isEmpty())
            QSKIP(qPrintable(QStringLiteral("No sound server to record from: ") + m_noSoundServer));
        constexpr int newIndex = 1;
        double jump = 0; // how far the position moved across the change, less the time it took
        const std::vector<double> samples = record([&] {
            QCoro::waitFor(m_player->setPitch(5));
            const qsizetype from = m_messages.size();
            start(QStringLiteral("high.ogg"));
            if (!waitForMessage(QStringLiteral("running"), from))
                return false;
            QTest::qWait(1500);
            const qint64 changing = m_clock.elapsed();
            const double before = position();
            QCoro::waitFor(m_player->setPitch(newIndex));
            const double after = position();
            jump = after - before - double(m_clock.elapsed() - changing) / 1000.0;
            return waitForMessage(QStringLiteral("songEnded"), from);
        });
        QCOMPARE_LT(qAbs(jump), 0.1);
        const std::span<const double> tone = ToneAnalysis::tone(samples, SoundServer::sampleRate, 0.2);
        const size_t second = SoundServer::sampleRate;
        QVERIFY2(tone.size() > 4 * second, "no tone in the recording");
        const double newHertz = retunedToneHertz * Frequencies::speedRatio[newIndex];
        const double first = ToneAnalysis::frequency(tone.first(second), SoundServer::sampleRate, retunedToneHertz);
        const double last = ToneAnalysis::frequency(tone.last(2 * second), SoundServer::sampleRate, newHertz);
        qInfo("%.4f Hz, then %.4f Hz", first, last);
        QCOMPARE_LT(qAbs(1200 * std::log2(first / retunedToneHertz)), 0.01);
        QCOMPARE_LT(qAbs(1200 * std::log2(last / newHertz)), 0.01);
    }

    // The position the page reports while a retuned Web Audio track plays is the track's time the
    // sound server is playing then, not the one the context renders ahead of it (about 140 ms ahead
    // with its buffers): the recording's clock gives the moment each report was heard. (The media
    // element reports the engine's own position.)
    void webAudioPositionIsWhatIsHeard()
    {
        if (!m_noSoundServer.isEmpty())
            QSKIP(qPrintable(QStringLiteral("No sound server to record from: ") + m_noSoundServer));
        const QString file = QStringLiteral("tone.ogg");
        using Clock = std::chrono::steady_clock;
        const double speed = Frequencies::speedRatio[Frequencies::defaultIndex];
        QList<std::pair<Clock::time_point, double>> reports;
        const QString recording = m_library.filePath(QStringLiteral("recording.raw"));
        const SoundServer::Recording recorded = m_soundServer.record(recording, [&] {
            QCoro::waitFor(m_player->setPitch(Frequencies::defaultIndex));
            const qsizetype from = m_messages.size();
            start(file);
            const QDeadlineTimer deadline(messageTimeoutMs);
            while (!arrival(QStringLiteral("songEnded"), from) && !deadline.hasExpired()) {
                QTest::qWait(200);
                const Clock::time_point asking = Clock::now();
                const double reported = position();
                const Clock::time_point answered = Clock::now();
                // Only an answer that came at once has a moment known to a few milliseconds.
                if (answered - asking < std::chrono::milliseconds(10))
                    reports.append({asking + (answered - asking) / 2, reported});
            }
            return arrival(QStringLiteral("songEnded"), from).has_value();
        });
        QVERIFY(recorded.played);
        QVERIFY(recorded.firstFrame);
        if (!recorded.underruns.isEmpty())
            QSKIP("The engine's stream underran: its clock stalled");
        const std::vector<double> samples = ToneAnalysis::firstChannel(recording, SoundServer::channels);
        const std::span<const double> tone = ToneAnalysis::tone(samples, SoundServer::sampleRate, 0);
        QVERIFY2(tone.size() > size_t(SoundServer::sampleRate), "no tone in the recording");
        const double toneStart = double(tone.data() - samples.data()) / SoundServer::sampleRate;
        const double toneEnd = toneStart + double(tone.size()) / SoundServer::sampleRate;
        QList<double> errors;
        for (const auto &[at, reported] : std::as_const(reports)) {
            const double heardAt = std::chrono::duration<double>(at - *recorded.firstFrame).count();
            if (heardAt > toneStart + 0.3 && heardAt < toneEnd - 0.3)
                errors.append(reported - (heardAt - toneStart) * speed);
        }
        QVERIFY2(errors.size() >= 10, qPrintable(QString::number(errors.size())));
        std::sort(errors.begin(), errors.end());
        qInfo("position less what is heard %.1f to %.1f ms, median %.1f ms", errors.first() * 1000,
              errors.last() * 1000, errors[errors.size() / 2] * 1000);
        QCOMPARE_LT(qAbs(errors[errors.size() / 2]), 0.02);
        QCOMPARE_LT(qAbs(errors.first()), 0.04);
        QCOMPARE_LT(qAbs(errors.last()), 0.04);
    }

    // The page's thread stalled for 1.5 s while a Web Audio track plays, as a throttled or busy page
    // may: the chunks queued ahead and the worker's resampling carry the sound through without a break.
    void webAudioPlaysThroughAStalledPage()
    {
        if (!m_noSoundServer.isEmpty())
            QSKIP(qPrintable(QStringLiteral("No sound server to record from: ") + m_noSoundServer));
        const QString recording = m_library.filePath(QStringLiteral("recording.raw"));
        const SoundServer::Recording recorded = m_soundServer.record(recording, [&] {
            QCoro::waitFor(m_player->setPitch(Frequencies::defaultIndex));
            const qsizetype from = m_messages.size();
            start(QStringLiteral("tone.ogg"));
            if (!waitForMessage(QStringLiteral("running"), from))
                return false;
            QTest::qWait(1500);
            run(QStringLiteral("{ const until = performance.now() + 1500; while (performance.now() < until) {} }"));
            return waitForMessage(QStringLiteral("songEnded"), from);
        });
        QVERIFY(recorded.played);
        if (!recorded.underruns.isEmpty())
            QSKIP("The engine's stream underran");
        const std::vector<double> samples = ToneAnalysis::firstChannel(recording, SoundServer::channels);
        const std::span<const double> tone = ToneAnalysis::tone(samples, SoundServer::sampleRate, 0);
        const double expectedSeconds = toneSeconds / Frequencies::speedRatio[Frequencies::defaultIndex];
        QCOMPARE_LT(qAbs(double(tone.size()) / SoundServer::sampleRate - expectedSeconds), 0.01);
        // A sine is that quiet for a sample at most, near its zero crossings.
        size_t quiet = 0;
        size_t longestQuiet = 0;
        for (const double sample : tone) {
            quiet = std::abs(sample) < 1e-3 ? quiet + 1 : 0;
            longestQuiet = std::max(longestQuiet, quiet);
        }
        QCOMPARE_LT(longestQuiet, size_t(3));
    }

    void levelsFollowVolumeAndLeveling_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("volume");
        QTest::addColumn<LevelingMode>("mode");
        QTest::addColumn<double>("expectedDb");
        for (const auto &[extension, way] : {std::pair{"mp3", "media element"}, std::pair{"ogg", "web audio"}}) {
            const QString minus6 = QStringLiteral("minus6.") + QLatin1String(extension);
            const QString plus9 = QStringLiteral("plus9.") + QLatin1String(extension);
            const auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s, %s", way, what); };
            row("leveling off: full level") << minus6 << 100 << LevelingMode::off << 0.0;
            row("by track: -6 dB") << minus6 << 100 << LevelingMode::track << -6.0;
            row("by album, no album gain: the track's") << minus6 << 100 << LevelingMode::album << -6.0;
            row("+9 dB held by the peak of 0.5") << plus9 << 100 << LevelingMode::track << 20 * std::log10(2.0);
            row("volume 50 %") << minus6 << 50 << LevelingMode::off
                               << 20 * std::log10(VolumeCurve::factor(50));
        }
    }

    // A 1 kHz tone as the engine plays it, recorded from the sound server, at the level the volume's
    // curve and the song's ReplayGain tags give it.
    void levelsFollowVolumeAndLeveling()
    {
        if (!m_noSoundServer.isEmpty())
            QSKIP(qPrintable(QStringLiteral("No sound server to record from: ") + m_noSoundServer));
        QFETCH(QString, file);
        QFETCH(int, volume);
        QFETCH(LevelingMode, mode);
        QFETCH(double, expectedDb);
        QCoro::waitFor(m_player->setPitch(5));
        m_player->setVolume(volume);
        m_player->setLevelingMode(int(mode));
        const std::vector<double> samples = record([&] { return playSong(file); });
        const std::span<const double> tone = ToneAnalysis::tone(samples, SoundServer::sampleRate, 0.3);
        QVERIFY2(tone.size() > size_t(SoundServer::sampleRate), "no tone in the recording");
        const std::optional<double> fileLevel = decodedLevelDb(file);
        QVERIFY2(fileLevel, "ffmpeg could not decode the file");
        const double measured = levelDb(tone) - *fileLevel;
        qInfo("%s (%.2f dBFS decoded): %.3f dB expected, %.3f dB played", qPrintable(file), *fileLevel, expectedDb,
              measured);
        QCOMPARE_LT(qAbs(measured - expectedDb), 0.1);
    }

    void cleanupTestCase()
    {
        m_player->disposeWebView();
        m_player.reset();
    }
};

int main(int argc, char *argv[])
{
    TestEnvironment environment;
    EngineAudioOutput::configure();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    TestPlayback test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playback.moc"
