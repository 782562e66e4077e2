/*
 * Plays generated FLAC files through the Windows player on a scripted view and checks the gain
 * factors it sends to the page. Each factor is the volume's part, the cube of the volume as a
 * fraction, times the ReplayGain part chosen by the leveling mode. initTestCase() writes the files
 * once; init() then resets the shared preferences before each row, the test sets its own values
 * and calls startPlayer(), and cleanup() destroys the player. Preferences meant for the start-up
 * must therefore be set before startPlayer().
 */
#include "core/Preferences.h"
#include "playback/PlayerProviderWindows.h"
#include "playback/PlayerScripts.h"
#include "support/AudioFixtures.h"
#include "support/ScriptedWebView.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QCoroTask>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

#include <cmath>

// Lets the enum and the optional travel as test columns through addColumn() and QFETCH. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(LevelingMode)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {
// The factors of the gain scripts in `scripts`, in order.
QList<double> gainsIn(const QStringList &scripts)
{
    // Turns "gain(0.125);" into 0.125 and passes over other scripts, such as those for speed or
    // playing. Text that is not a number would come out as 0.0, the same as muted.
    static const QRegularExpression gain(QStringLiteral("^gain\\((.*)\\);$"));
    QList<double> gains;
    for (const QString &script : scripts)
        if (const auto match = gain.match(script); match.hasMatch())
            gains.append(match.captured(1).toDouble());
    return gains;
}

// The factors come from decibel values rounded in the tags, so they are compared with a tolerance.
// It is far below the smallest gap between the expected factors, 0.03125.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-4;
}
}

// The volume and the leveling as the player sends them to a scripted page, for songs with real
// ReplayGain tags: -6.02 dB by track (a factor of 0.5) and -12.04 dB by album (0.25).
class TestPlayerLevel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    Preferences m_preferences; // outlives the player
    // Owned by m_player, so it dangles once cleanup() has run and is valid again only after the
    // next startPlayer().
    ScriptedWebView *m_view = nullptr;
    std::unique_ptr<PlayerProviderWindows> m_player;

    QString path(const QString &file) const { return m_folder.filePath(file); }

    void startPlayer()
    {
        auto view = std::make_unique<ScriptedWebView>();
        m_view = view.get();
        m_player = std::make_unique<PlayerProviderWindows>(m_preferences, std::move(view),
                                                           TestHolders::emptyLibraryPlaylist());
        m_player->setLibraryFolders({m_folder.path()});
        m_player->startPage();
        QTRY_VERIFY(m_player->isWebViewReady());
    }

    // Queues a single song that carries nothing but its path, so its gain has to come from the
    // tags in the file. Waiting for the coroutine lets the caller read the recorded scripts
    // straight away.
    void play(const QString &file)
    {
        auto song = std::make_shared<Song>();
        song->path = path(file);
        auto queue = std::make_shared<Playlist>();
        queue->songList->push_back(song);
        QCoro::waitFor(m_player->playFromPlaylist(0, queue));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(AudioFixtures::makeTone(path(QStringLiteral("untagged.flac")), 0.2));
        const QString tagged = path(QStringLiteral("tagged.flac"));
        QVERIFY(AudioFixtures::makeTone(tagged, 0.2));
        TagLib::FileRef file(QFile::encodeName(tagged).constData());
        // setProperties() takes the complete set of tags, so the existing ones are read first and
        // only two are replaced. Nothing reaches the disk until save().
        TagLib::PropertyMap properties = file.file()->properties();
        // A gain in decibels becomes a factor as 10^(dB/20): -6.0206 gives 0.5 and -12.0412 gives
        // 0.25.
        properties.replace("REPLAYGAIN_TRACK_GAIN", TagLib::String("-6.0206 dB"));
        properties.replace("REPLAYGAIN_ALBUM_GAIN", TagLib::String("-12.0412 dB"));
        file.file()->setProperties(properties);
        QVERIFY(file.save());
    }

    void init()
    {
        m_preferences.setVolume(100);
        m_preferences.setVolumeLeveling(LevelingMode::off);
    }

    void cleanup()
    {
        // Ends the player after each row while the preferences it uses still exist.
        m_player.reset();
    }

    // The page starts at full level: only a stored lower volume is sent when it is ready.
    void theStoredVolumeIsSentWhenThePageStarts_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<double>>("gains");
        QTest::newRow("full volume") << 100 << QList<double>{};
        // Half volume is 0.5 cubed, which is 0.125.
        QTest::newRow("half") << 50 << QList<double>{0.125};
        QTest::newRow("muted") << 0 << QList<double>{0.0};
    }

    void theStoredVolumeIsSentWhenThePageStarts()
    {
        QFETCH(int, stored);
        QFETCH(QList<double>, gains);
        m_preferences.setVolume(stored);
        startPlayer();
        QCOMPARE(m_player->volume(), stored);
        QTRY_COMPARE(gainsIn(m_view->scripts), gains);
    }

    // The level of a song goes to the page before the song does, so it never starts at another.
    void aSongsLevelPrecedesIt_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<LevelingMode>("mode");
        QTest::addColumn<int>("volume");
        QTest::addColumn<std::optional<double>>("gain");
        // An empty optional means that no gain script may come before the song.
        QTest::newRow("off: nothing to send") << "tagged.flac" << LevelingMode::off << 100 << std::optional<double>();
        QTest::newRow("by track") << "tagged.flac" << LevelingMode::track << 100 << std::optional(0.5);
        QTest::newRow("by album") << "tagged.flac" << LevelingMode::album << 100 << std::optional(0.25);
        // Both parts multiply: 0.5 from the track tag times 0.125 from the volume gives 0.0625.
        QTest::newRow("by track at half volume") << "tagged.flac" << LevelingMode::track << 50 << std::optional(0.0625);
        // With leveling on, a song without tags still gets a script, with the neutral factor 1.0;
        // only the off mode sends none.
        QTest::newRow("a song without tags") << "untagged.flac" << LevelingMode::album << 100 << std::optional(1.0);
    }

    void aSongsLevelPrecedesIt()
    {
        QFETCH(QString, file);
        QFETCH(LevelingMode, mode);
        QFETCH(int, volume);
        QFETCH(std::optional<double>, gain);
        m_preferences.setVolume(volume);
        m_preferences.setVolumeLeveling(mode);
        startPlayer();
        // The start-up sends a gain of its own when the stored volume is below 100, gain 0.125 in
        // the half volume row, and it must not count as the song's level.
        m_view->scripts.clear();
        play(file);
        const QString start = PlayerScripts::playWithPath(m_player->_trackUrl(path(file)));
        const qsizetype started = m_view->scripts.indexOf(start);
        QVERIFY2(started >= 0, qPrintable(m_view->scripts.join(u'\n')));
        // Only the scripts recorded before the song's start are searched.
        const QList<double> before = gainsIn(m_view->scripts.first(started));
        if (!gain) {
            QVERIFY(before.isEmpty());
            return;
        }
        QCOMPARE(before.size(), 1);
        QVERIFY2(near(before.front(), *gain), qPrintable(QString::number(before.front())));
        // The gain must be the script directly before the start. The index cannot be negative,
        // since one gain was just found ahead of it.
        QCOMPARE(m_view->scripts.at(started - 1).startsWith(QLatin1String("gain(")), true);
    }

    // While a song is held, each change of volume or mode sends its level at once; the tags are
    // read the first time a mode needs them. Muting keeps the volume to come back to.
    void changesApplyToTheSongHeld()
    {
        startPlayer();
        play(QStringLiteral("tagged.flac"));
        QSignalSpy volumeChanges(m_player.get(), &PlayerProvider::volumeChanged);
        QSignalSpy modeChanges(m_player.get(), &PlayerProvider::levelingModeChanged);
        m_view->scripts.clear();

        m_player->setLevelingMode(int(LevelingMode::track));
        // The tags are read only now, so this gain may arrive late. Waiting for it keeps the
        // volume change below from altering the first factor.
        QTRY_COMPARE(gainsIn(m_view->scripts).size(), 1);
        m_player->setVolume(50);
        m_player->setLevelingMode(int(LevelingMode::album));
        m_player->toggleMute();
        m_player->toggleMute();
        QTRY_COMPARE(gainsIn(m_view->scripts).size(), 5);
        // In order: track 0.5; at volume 50, 0.5 × 0.125 = 0.0625; album, 0.25 × 0.125 = 0.03125;
        // muted 0; unmuted, back to 0.03125.
        const QList<double> expected{0.5, 0.0625, 0.03125, 0.0, 0.03125};
        const QList<double> sent = gainsIn(m_view->scripts);
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(near(sent[i], expected[i]), qPrintable(QString::number(sent[i])));
        // The volume changed three times, by setVolume(50), the mute and the unmute; the mode
        // changed twice, to track and to album.
        QCOMPARE(volumeChanges.count(), 3);
        QCOMPARE(modeChanges.count(), 2);
        QCOMPARE(m_preferences.volume(), 50);
        QCOMPARE(m_preferences.volumeLeveling(), LevelingMode::album);

        // The same volume or mode again, a volume out of range held to it, an unknown mode ignored.
        m_player->setVolume(50);
        m_player->setLevelingMode(int(LevelingMode::album));
        m_player->setLevelingMode(7);
        m_player->setVolume(250);
        QCOMPARE(m_player->volume(), 100);
        m_player->setVolume(-3);
        QCOMPARE(m_player->volume(), 0);
        QCOMPARE(m_player->levelingMode(), LevelingMode::album);
        // Only the two clamped values add to the earlier three: 250 moves the volume from 50 to
        // 100 and -3 moves it to 0. Repeating 50 announces nothing.
        QCOMPARE(volumeChanges.count(), 5);
        QCOMPARE(modeChanges.count(), 2);
    }
};

LUMETRA_TEST_MAIN(TestPlayerLevel)
#include "tst_playerlevel.moc"
