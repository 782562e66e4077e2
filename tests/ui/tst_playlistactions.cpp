#include "core/AppPaths.h"
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "playlists/PlaylistProvider.h"
#include "support/ScriptedWebView.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"
#include "ui/PlaylistActions.h"

#include <QFile>
#include <QTest>
#include <QtTest>

using SongFixtures::song;
using SongFixtures::titles;

namespace {
// The platform of the song at `path` in the playlists file, as a fresh store reads it.
std::optional<QString> storedPlatform(const QString &path)
{
    PlaylistProvider reloaded(nullptr);
    if (!QTest::qWaitFor([&reloaded] { return !reloaded.isLoading(); }))
        return std::nullopt;
    for (const auto &playlist : reloaded.playlists())
        for (const auto &song : *playlist->songList)
            if (song->path == path)
                return song->platform;
    return std::nullopt;
}

// A record of `title` as the playlists file gives it: not the library's record of the same file.
SongPtr storedSong(const QString &title, std::optional<QString> platform)
{
    SongPtr made = song(title);
    made->platform = std::move(platform);
    return made;
}
}

// The add-to-playlist menu's choices and playing a song of the shown playlist.
class TestPlaylistActions : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    LibraryProvider *library = nullptr;
    PlaylistProvider *playlists = nullptr;
    ScriptedWebView *view = nullptr;
    std::unique_ptr<PlayerProviderWindows> player;
    std::unique_ptr<PlaylistActions> actions;

    SongList songsOf(const QString &name) const
    {
        for (const auto &playlist : playlists->playlists())
            if (playlist->name == name)
                return *playlist->songList;
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        library = new LibraryProvider(preferences, {}, this);
        QTRY_VERIFY(library->libraryLoaded());
        library->lists().replaceSongs({song(QStringLiteral("Here")), song(QStringLiteral("Also here"))});
        auto scripted = std::make_unique<ScriptedWebView>();
        view = scripted.get();
        player = std::make_unique<PlayerProviderWindows>(preferences, std::move(scripted), library->libraryPlaylist(),
                                                         TestHolders::fastPlayerTiming());
        player->startPage();
        QTRY_VERIFY(player->isWebViewReady());
    }

    void init()
    {
        QTRY_VERIFY(!player->isBusy()); // a start of the case before takes no new one
        playlists = new PlaylistProvider(this);
        QTRY_VERIFY(!playlists->isLoading());
        actions = std::make_unique<PlaylistActions>(*library, *player, *playlists);
    }

    void cleanup()
    {
        actions.reset();
        delete playlists;
        QFile::remove(AppPaths::applicationSupport() + QStringLiteral("/playlists.json"));
    }

    void menuEntries_data()
    {
        QTest::addColumn<QStringList>("playlistNames");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("none of the user's: a new playlist") << QStringList{} << QStringList{"New Playlist"};
        QTest::newRow("the user's, favourites left out") << QStringList{"new", "Road"} << QStringList{"new", "Road"};
    }
    void menuEntries()
    {
        QFETCH(QStringList, playlistNames);
        QFETCH(QStringList, texts);
        for (const QString &name : std::as_const(playlistNames))
            QVERIFY(playlists->newPlaylist(name));
        QStringList shown;
        for (const QVariant &entry : actions->addToPlaylistEntries()) {
            const QVariantMap fields = entry.toMap();
            shown.append(fields.value(QStringLiteral("text")).toString());
            const QVariant value = fields.value(QStringLiteral("value"));
            QCOMPARE(value.isNull(), playlistNames.isEmpty());
        }
        QCOMPARE(shown, texts);
    }

    // A playlist named "new" is a playlist like any other, not the new-playlist entry.
    void playlistNamedNewReceivesTheSong()
    {
        QVERIFY(playlists->newPlaylist(QStringLiteral("new")));
        const QVariant value = actions->addToPlaylistEntries().first().toMap().value(QStringLiteral("value"));
        QVERIFY(!actions->chooseAddToPlaylist(value, QStringLiteral("/music/Here.mp3")));
        QCOMPARE(titles(songsOf(QStringLiteral("new"))), QStringList{"Here"});
    }

    void newPlaylistEntryAddsOnceTheDialogHasSaved()
    {
        const QVariant value = actions->addToPlaylistEntries().first().toMap().value(QStringLiteral("value"));
        QVERIFY(actions->chooseAddToPlaylist(value, QStringLiteral("/music/Here.mp3")));
        actions->addToFirstPlaylist(QStringLiteral("/music/Here.mp3")); // the dialog was cancelled
        QCOMPARE(playlists->playlists().size(), size_t(1));
        QVERIFY(playlists->newPlaylist(QStringLiteral("Road")));
        actions->addToFirstPlaylist(QStringLiteral("/music/Here.mp3"));
        QCOMPARE(titles(songsOf(QStringLiteral("Road"))), QStringList{"Here"});
        QVERIFY(songsOf(QStringLiteral("My Favorites")).empty());
    }

    void tryToPlay_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<QString>>("platform");
        QTest::addColumn<bool>("otherDevice");
        QTest::addColumn<std::optional<QString>>("platformAfter");
        const QString here = AppPaths::hostPlatformName();
        QTest::newRow("no platform, in the library") << "Here" << std::optional<QString>() << false << std::optional(here);
        QTest::newRow("empty platform, in the library") << "Here" << std::optional(QString()) << false << std::optional(here);
        QTest::newRow("no platform, not in the library") << "Gone" << std::optional<QString>() << true << std::optional<QString>();
        QTest::newRow("made here") << "Gone" << std::optional(here) << false << std::optional(here);
        QTest::newRow("another device") << "Here" << std::optional(QStringLiteral("windows-phone")) << true
                                         << std::optional(QStringLiteral("windows-phone"));
    }
    void tryToPlay()
    {
        QFETCH(QString, title);
        QFETCH(std::optional<QString>, platform);
        QFETCH(bool, otherDevice);
        QFETCH(std::optional<QString>, platformAfter);
        QVERIFY(playlists->newPlaylist(QStringLiteral("Road")));
        const SongPtr stored = storedSong(title, platform);
        playlists->addSongtoPlaylist(QStringLiteral("Road"), storedSong(QStringLiteral("Also here"), AppPaths::hostPlatformName()));
        playlists->addSongtoPlaylist(QStringLiteral("Road"), stored);
        playlists->showPlaylist(playlists->playlists().back());
        view->scripts.clear();

        QCOMPARE(actions->tryToPlay(1), otherDevice);
        QCOMPARE(stored->platform, platformAfter);
        QTRY_COMPARE(player->currentSong(), stored); // it plays whatever its platform
        QCOMPARE(player->currentPlaylist(), playlists->selectedPlaylist());
        if (platformAfter != platform)
            QTRY_COMPARE(storedPlatform(stored->path), platformAfter);
    }
};

LUMETRA_TEST_MAIN(TestPlaylistActions)
#include "tst_playlistactions.moc"
