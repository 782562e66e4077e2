#include "core/AppPaths.h"
#include "playlists/PlaylistProvider.h"
#include "records/Json.h"
#include "records/Playlist.h"
#include "support/AudioFixtures.h"
#include "support/QuickRunSetup.h"

#include <QFile>
#include <QFileInfo>
#include <QtQml/qqml.h>
#include <QtQuickTest>

// Songs as the playlists file holds them: records of their own, saved on some platform.
class StoredSongs : public QObject
{
    Q_OBJECT

public:
    PlaylistProvider *playlists = nullptr; // the run's, once it started

    // Adds the song of `path`, saved on `platform` (none when empty), to the playlist `playlist`.
    Q_INVOKABLE void add(const QString &playlist, const QString &path, const QString &platform)
    {
        auto song = std::make_shared<Song>();
        song->trackName = QFileInfo(path).completeBaseName();
        song->path = path;
        if (!platform.isEmpty())
            song->platform = platform;
        playlists->addSongtoPlaylist(playlist, song);
    }

    // The platform that the playlists file on disk holds for `path` in `playlist`; empty when the
    // song holds none or is not there.
    Q_INVOKABLE QString platformInFile(const QString &playlist, const QString &path) const
    {
        QFile file(AppPaths::applicationSupport() + QStringLiteral("/playlists.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const Json playlists = Json::parse(file.readAll().toStdString(), nullptr, false);
        if (!playlists.is_array())
            return {};
        for (const Json &entry : playlists) {
            if (entry.value("name", "") != playlist.toStdString())
                continue;
            for (const Json &song : entry.value("songList", Json::array()))
                if (song.value("path", "") == path.toStdString() && song.value("platform", Json()).is_string())
                    return QString::fromStdString(song["platform"].get<std::string>());
        }
        return {};
    }
};

// The playlist section of the library screen over four one-second tones, not yet built, and no
// playlists file.
class Setup : public QuickRunSetup
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        const QString music = makeMusicFolder();
        for (int i = 0; i < 4; ++i)
            if (!AudioFixtures::makeTone(music + QStringLiteral("/tone%1.mp3").arg(i, 2, 10, QLatin1Char('0'))))
                qFatal("The test's files could not be made");
        startInLibrary(music);
        m_storedSongs.playlists = &holders().playlists();
        qmlRegisterSingletonInstance("PlaylistsTest", 1, 0, "StoredSongs", &m_storedSongs);
    }

private:
    StoredSongs m_storedSongs;
};

QUICK_TEST_MAIN_WITH_SETUP(playlists, Setup)
#include "tst_playlists.moc"
