/*
 * Builds the holders of a run in the order of their dependencies, joins them with signals and
 * lists the ones the views may use. The constructor goes from the services to the library and the
 * player, then to the holders that take references to these, and makes connections only between
 * finished objects. Ownership stays with the members here; what the holders pass among themselves
 * are mostly plain references and pointers. `attachTo` and `publishMpris` then open the finished
 * set to a QML engine and to the session's media controls.
 */
#include "app/Composition.h"

#include "app/HolderWiring.h"
#include "artwork/ArtworkService.h"
#include "core/TaskGuard.h"
#include "desktop/DesktopUrlLauncher.h"
#include "desktop/FileOpener.h"
#include "desktop/QmlFolderPicker.h"
#include "desktop/WindowControl.h"
#include "desktop/mpris/MprisBusObject.h"
#include "desktop/mpris/MprisService.h"
#include "library/AudioDurationHost.h"
#include "library/LibraryDatabase.h"
#include "library/LibraryProvider.h"
#include "library/MetadataReader.h"
#include "library/NativeHostChannel.h"
#include "playback/PlayerProviderWindows.h"
#include "playback/WebEngineWebView.h"
#include "playlists/PlaylistProvider.h"
#include "search/SearchProvider.h"
#include "ui/LibraryActions.h"
#include "ui/ListModels.h"
#include "ui/MenuProvider.h"
#include "ui/OnboardingCoordinator.h"
#include "ui/PlaylistActions.h"
#include "ui/Routes.h"
#include "ui/SongActions.h"
#include "ui/ThemeProvider.h"
#include "ui/TimerProvider.h"

#include <QDBusConnection>
#include <QQmlEngine>

// The initialisers rely on the order of the members: `m_desktopLauncher` is made before
// `m_urlLauncher` binds to it, and it stays null when the options bring a launcher.
// `m_picksWithEngineDialog` has to be settled here, because the body moves the folder picker out
// of the options and the pointer would then read as empty.
Composition::Composition(Preferences &preferences, Options options)
    : m_preferences(preferences),
      m_desktopLauncher(options.urlLauncher ? nullptr : std::make_unique<DesktopUrlLauncher>()),
      m_urlLauncher(options.urlLauncher ? *options.urlLauncher : *m_desktopLauncher),
      m_database(std::make_unique<LibraryDatabase>(LibraryDatabase::applicationFilePath())),
      m_hostChannel(AudioDurationHost::makeChannel()),
      m_picksWithEngineDialog(!options.folderPicker)
{
    m_artwork = std::make_unique<ArtworkService>(preferences);
    waitForGuarded(m_artwork->init()); // before the library's load asks the caches
    m_routes = std::make_unique<Routes>(preferences);

    LibraryParts libraryParts;
    // Database and host channel are lent as raw pointers. Both members are declared before
    // `m_library`, so they are destroyed after it.
    libraryParts.database = m_database.get();
    libraryParts.hostChannel = m_hostChannel.get();
    libraryParts.timing = options.libraryTiming;
    // The artwork hooks must be in the parts before these are moved into the library.
    HolderWiring::useArtworkService(libraryParts, *m_artwork);
    m_library = std::make_unique<LibraryProvider>(preferences, std::move(libraryParts));
    if (options.folderPicker)
        m_library->setFolderPicker(std::move(options.folderPicker));
    // The web engine's view is made only when the options bring none, so a test with its own view
    // never creates it.
    std::unique_ptr<WebView> webView = options.webView ? std::move(options.webView) : std::make_unique<WebEngineWebView>();
    m_player = std::make_unique<PlayerProviderWindows>(preferences, std::move(webView), m_library->libraryPlaylist(),
                                                       options.playerTiming);
    m_playlists = std::make_unique<PlaylistProvider>(nullptr);
    m_theme = std::make_unique<ThemeProvider>(preferences);
    m_timer = std::make_unique<TimerProvider>(*m_player, options.timerTick);
    m_window = std::make_unique<WindowControl>(*m_player, *m_library);
    m_menu = std::make_unique<MenuProvider>(preferences, m_urlLauncher);
    m_appInfo = std::make_unique<AppInfo>(m_urlLauncher, std::move(options.version));
    m_search = std::make_unique<SearchProvider>(*m_library, *m_player);
    m_onboarding = std::make_unique<OnboardingCoordinator>(preferences, *m_library, *m_artwork);
    m_playlistActions = std::make_unique<PlaylistActions>(*m_library, *m_player, *m_playlists);
    m_songActions = std::make_unique<SongActions>(*m_library, *m_player, *m_playlists);
    m_libraryActions = std::make_unique<LibraryActions>(*m_library, *m_player);
    m_listModels = std::make_unique<ListModels>(
        ListModels::Holders{*m_library, *m_player, *m_playlists, *m_search, m_artwork.get()});
    m_fileOpener = std::make_unique<FileOpener>(*m_library, *m_player, std::make_shared<TagLibMetadataReader>());
    m_mpris = std::make_unique<MprisService>(*m_player, *m_window);
    // Files that arrive over MPRIS take the same way in as those opened through `m_fileOpener`
    // directly.
    QObject::connect(m_mpris.get(), &MprisService::openRequested, m_fileOpener.get(), &FileOpener::openUris);
    m_mprisObject = std::make_unique<MprisBusObject>(*m_mpris);

    HolderWiring::connectLibraryToPlayer(*m_library, *m_player);
    HolderWiring::connectPlaylistsToPlayer(*m_playlists, *m_player);
    HolderWiring::connectArtworkToHolders(*m_artwork, *m_library, *m_player);
    HolderWiring::connectSearchToMenu(*m_search, *m_menu);

    // These are plain pointers to members, so a new holder that QML needs must be added here as
    // well as built above.
    m_viewHolders = {m_library.get(), m_player.get(), m_playlists.get(), m_theme.get(), m_timer.get(),
                     m_window.get(), m_menu.get(), m_appInfo.get(), m_search.get(), m_onboarding.get(),
                     m_playlistActions.get(), m_songActions.get(), m_libraryActions.get(), m_listModels.get(),
                     m_routes.get(), m_fileOpener.get()};
}

// Defaulted here and not in the header, where most holders are only forward declared: `unique_ptr`
// needs the complete type to delete one.
Composition::~Composition() = default;

void Composition::attachTo(QQmlEngine &engine)
{
    ViewHolders::attach(engine, m_viewHolders);
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The flag, not the library's present picker, decides: a second engine replaces the first
    // one's dialog, while a picker from the options is never replaced.
    if (m_picksWithEngineDialog)
        m_library->setFolderPicker(std::make_unique<QmlFolderPicker>(&engine));
}

bool Composition::publishMpris(const QDBusConnection &bus)
{
    return m_mprisObject->publish(bus);
}
