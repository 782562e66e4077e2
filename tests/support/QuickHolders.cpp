#include "support/QuickHolders.h"

#include "app/BundledFonts.h"
#include "app/HolderWiring.h"
#include "playback/WebEngineWebView.h"
#include "support/ScriptedFolderPicker.h"
#include "support/ScriptedWebView.h"
#include "support/TestHolders.h"

#include <QCoroTask>
#include <QQmlEngine>

QuickHolders::QuickHolders(Preferences &preferences, Options options)
    : m_preferences(preferences), m_routes(preferences)
{
    BundledFonts::load();
    m_artwork = std::make_unique<ArtworkService>(m_preferences);
    QCoro::waitFor(m_artwork->init()); // as at start-up: the caches are ready before any view
    LibraryParts parts;
    parts.timing = TestHolders::fastLibraryTiming();
    HolderWiring::useArtworkService(parts, *m_artwork);
    m_library = std::make_unique<LibraryProvider>(m_preferences, std::move(parts));
    m_library->setFolderPicker(std::make_unique<ScriptedFolderPicker>(std::move(options.folderPicks)));
    std::unique_ptr<WebView> webView;
    if (options.realPlayerPage) {
        webView = std::make_unique<WebEngineWebView>();
    } else {
        auto scripted = std::make_unique<ScriptedWebView>();
        m_webView = scripted.get();
        webView = std::move(scripted);
    }
    m_player = std::make_unique<PlayerProviderWindows>(m_preferences, std::move(webView), m_library->libraryPlaylist(),
                                                       TestHolders::fastPlayerTiming());
    m_player->startPage();
    m_playlists = std::make_unique<PlaylistProvider>(nullptr);
    m_theme = std::make_unique<ThemeProvider>(m_preferences);
    m_timer = std::make_unique<TimerProvider>(*m_player, options.timerTick);
    m_menu = std::make_unique<MenuProvider>(m_preferences, m_launcher);
    m_appInfo = std::make_unique<AppInfo>(m_launcher, VersionInfo{options.version, QString()});
    m_search = std::make_unique<SearchProvider>(*m_library, *m_player);
    HolderWiring::connectSearchToMenu(*m_search, *m_menu);
    m_onboarding = std::make_unique<OnboardingCoordinator>(m_preferences, *m_library, *m_artwork);
    m_playlistActions = std::make_unique<PlaylistActions>(*m_library, *m_player, *m_playlists);
    m_songActions = std::make_unique<SongActions>(*m_library, *m_player, *m_playlists);
    m_libraryActions = std::make_unique<LibraryActions>(*m_library, *m_player);
    m_listModels = std::make_unique<ListModels>(
        ListModels::Holders{*m_library, *m_player, *m_playlists, *m_search, m_artwork.get()});
    HolderWiring::connectLibraryToPlayer(*m_library, *m_player);
    HolderWiring::connectPlaylistsToPlayer(*m_playlists, *m_player);
    HolderWiring::connectArtworkToHolders(*m_artwork, *m_library, *m_player);
}

// Dependants go first.
QuickHolders::~QuickHolders()
{
    m_listModels.reset();
    m_libraryActions.reset();
    m_songActions.reset();
    m_playlistActions.reset();
    m_onboarding.reset();
    m_search.reset();
    m_appInfo.reset();
    m_menu.reset();
    m_timer.reset();
    m_theme.reset();
    m_playlists.reset();
    m_player.reset();
    m_library.reset();
    m_artwork.reset();
}

void QuickHolders::registerWithQml(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    m_viewHolders = {m_library.get(), m_player.get(), m_playlists.get(), m_theme.get(), m_timer.get(), nullptr, m_menu.get(),
                     m_appInfo.get(), m_search.get(), m_onboarding.get(), m_playlistActions.get(), m_songActions.get(),
                     m_libraryActions.get(), m_listModels.get(), &m_routes};
    ViewHolders::attach(engine, m_viewHolders);
}
