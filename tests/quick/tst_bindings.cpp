/*
 * Builds the whole set of providers and services by hand, fills the library with two songs and
 * publishes the objects to QML. Creation follows the dependencies: the library and the player come
 * first, then what is constructed from them, and last the wiring between them. Ownership stays
 * here, and QML only gets plain pointers. cleanupTestCase() takes everything down in exactly the
 * reverse order.
 */
#include "app/AppInfo.h"
#include "app/HolderWiring.h"
#include "app/QmlInstance.h"
#include "core/Preferences.h"
#include "providers/LibraryProvider.h"
#include "providers/ListModels.h"
#include "providers/MenuProvider.h"
#include "providers/PlayerProviderWindows.h"
#include "providers/PlaylistActions.h"
#include "providers/PlaylistProvider.h"
#include "providers/SearchProvider.h"
#include "providers/SongActions.h"
#include "providers/ThemeProvider.h"
#include "providers/TimerProvider.h"
#include "services/ArtworkService.h"
#include "services/OnboardingCoordinator.h"
#include "support/LibraryTestPeer.h"
#include "support/RecordingUrlLauncher.h"
#include "support/ScriptedWebView.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

// The holders of a run, built as `main` builds them but on a scripted page and a private home, for
// the QML tests in this folder.
class Holders : public QObject
{
    Q_OBJECT

public:
    // Songs the library shows from the start, so that the lists have rows.
    static SongList songs()
    {
        // The two songs differ in title, artist, album, genre and length, so each derived list
        // gets two rows.
        return {SongFixtures::song(QStringLiteral("Alpha"), {QStringLiteral("A"), QStringLiteral("One"), QStringLiteral("Rock"), 61000}),
                SongFixtures::song(QStringLiteral("Bravo"), {QStringLiteral("B"), QStringLiteral("Two"), QStringLiteral("Jazz"), 5000})};
    }

public Q_SLOTS:
    void applicationAvailable()
    {
        // The application name is set before the preferences are loaded and any holder is built.
        QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
        Preferences::load();
        artwork = std::make_unique<ArtworkService>();
        library = std::make_unique<LibraryProvider>(LibraryParts{});
        // The library's own load has to end first; if it ended later, it could replace the songs
        // put in below.
        QVERIFY(QTest::qWaitFor([this] { return library->libraryLoaded(); }));
        LibraryTestPeer::allSongList(*library) = songs();
        LibraryTestPeer::setLoaded(*library, true, qint64(songs().size()));
        // The songs were put straight into the library's list, so the lists derived from it have
        // to be rebuilt by hand.
        library->_rebuildDerivedLists();
        // The player is built on the library's own playlist, so the library must exist before it
        // and be destroyed after it.
        player = std::make_unique<PlayerProviderWindows>(std::make_unique<ScriptedWebView>(), library->libraryPlaylist(),
                                                         TestHolders::fastPlayerTiming());
        playlists = std::make_unique<PlaylistProvider>(nullptr);
        theme = std::make_unique<ThemeProvider>(nullptr);
        timer = std::make_unique<TimerProvider>(*player);
        menu = std::make_unique<MenuProvider>(launcher);
        appInfo = std::make_unique<AppInfo>(launcher, VersionInfo{QStringLiteral("1.0.0"), QString()});
        search = std::make_unique<SearchProvider>(*library, *player, *menu);
        onboarding = std::make_unique<OnboardingCoordinator>(*library, *artwork);
        playlistActions = std::make_unique<PlaylistActions>(*library, *player, *playlists);
        songActions = std::make_unique<SongActions>(*library, *player, *playlists);
        listModels = std::make_unique<ListModels>(ListModels::Holders{*library, *player, *playlists, *search, artwork.get()});
        // Connected only when every holder exists. No QML is loaded yet, so the tests start with
        // the wiring in place.
        HolderWiring::connectLibraryToPlayer(*library, *player);
        HolderWiring::connectPlaylistsToPlayer(*playlists, *player);
        HolderWiring::connectArtworkToHolders(*artwork, *library, *player);
    }

    // Qt Quick Test calls this for each QML test file. The same holders are published each time,
    // so state that one file leaves in them is seen by the next.
    void qmlEngineAvailable(QQmlEngine *)
    {
        QmlInstance<LibraryProvider>::set(library.get());
        // Published under the base type PlayerProvider, although the object is a
        // PlayerProviderWindows.
        QmlInstance<PlayerProvider>::set(player.get());
        QmlInstance<PlaylistProvider>::set(playlists.get());
        QmlInstance<ThemeProvider>::set(theme.get());
        QmlInstance<TimerProvider>::set(timer.get());
        QmlInstance<MenuProvider>::set(menu.get());
        QmlInstance<AppInfo>::set(appInfo.get());
        QmlInstance<SearchProvider>::set(search.get());
        QmlInstance<OnboardingCoordinator>::set(onboarding.get());
        QmlInstance<PlaylistActions>::set(playlistActions.get());
        QmlInstance<SongActions>::set(songActions.get());
        QmlInstance<ListModels>::set(listModels.get());
    }

    // Several holders were constructed with references to earlier ones, so each goes before what
    // it refers to: the list models first, the library and the artwork service last. A new holder
    // belongs at the mirrored place of its creation.
    void cleanupTestCase()
    {
        listModels.reset();
        songActions.reset();
        playlistActions.reset();
        onboarding.reset();
        search.reset();
        appInfo.reset();
        menu.reset();
        timer.reset();
        theme.reset();
        playlists.reset();
        player.reset();
        library.reset();
        artwork.reset();
    }

private:
    // The environment and the launcher are declared before the holders, so they outlive them even
    // if cleanupTestCase() never runs.
    TestEnvironment environment;
    // The menu and the application information are both constructed with this launcher.
    RecordingUrlLauncher launcher;
    // Declared in the order of creation, so that plain member destruction also runs in reverse.
    std::unique_ptr<ArtworkService> artwork;
    std::unique_ptr<LibraryProvider> library;
    std::unique_ptr<PlayerProviderWindows> player;
    std::unique_ptr<PlaylistProvider> playlists;
    std::unique_ptr<ThemeProvider> theme;
    std::unique_ptr<TimerProvider> timer;
    std::unique_ptr<MenuProvider> menu;
    std::unique_ptr<AppInfo> appInfo;
    std::unique_ptr<SearchProvider> search;
    std::unique_ptr<OnboardingCoordinator> onboarding;
    std::unique_ptr<PlaylistActions> playlistActions;
    std::unique_ptr<SongActions> songActions;
    std::unique_ptr<ListModels> listModels;
};

QUICK_TEST_MAIN_WITH_SETUP(bindings, Holders)
#include "tst_bindings.moc"
