#include "core/AppPaths.h"
#include "records/Playlist.h"
#include "support/AudioFixtures.h"
#include "support/QuickRunSetup.h"

#include <QDir>
#include <QFile>
#include <QtQuickTest>

// The playing bar, the frequency picker and the playing queue on the scripted page, over a library
// of twelve one-second tones and one of 205 s ("zlong"), not yet built. A stored playlist
// "Elsewhere" holds tone00 saved on another device, then tone01 made here.
class Setup : public QuickRunSetup
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        const QString music = makeMusicFolder();
        for (int i = 0; i < 12; ++i)
            require(AudioFixtures::makeTone(music + QStringLiteral("/tone%1.mp3").arg(i, 2, 10, QLatin1Char('0'))));
        require(AudioFixtures::makeTone(music + QStringLiteral("/zlong.mp3"), 205.0));
        startInLibrary(music, {}, [&](Preferences &) { writePlaylists(music); });
    }

private:
    static void require(bool made)
    {
        if (!made)
            qFatal("The test's files could not be made");
    }

    static void writePlaylists(const QString &music)
    {
        Playlist elsewhere;
        elsewhere.name = QStringLiteral("Elsewhere");
        for (const auto &[name, platform] : {std::pair{"tone00", "windows"}, std::pair{"tone01", "linux"}}) {
            auto song = std::make_shared<Song>();
            song->trackName = QString::fromLatin1(name);
            song->path = music + QLatin1Char('/') + song->trackName + QStringLiteral(".mp3");
            song->platform = QString::fromLatin1(platform);
            elsewhere.songList->push_back(song);
        }
        QDir().mkpath(AppPaths::applicationSupport());
        QFile file(AppPaths::applicationSupport() + QStringLiteral("/playlists.json"));
        require(file.open(QIODevice::WriteOnly));
        require(file.write(QByteArray::fromStdString(Json::array({elsewhere.toJson()}).dump())) > 0);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(playingbar, Setup)
#include "tst_playingbar.moc"
