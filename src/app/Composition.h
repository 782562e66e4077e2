#pragma once

#include "library/FolderPicker.h"
#include "library/LibraryTiming.h"
#include "playback/PlayerTiming.h"
#include "playback/WebView.h"
#include "ui/AppInfo.h"
#include "ui/ViewHolders.h"

#include <chrono>
#include <memory>

class ArtworkService;
class DesktopUrlLauncher;
class FileOpener;
class LibraryActions;
class LibraryDatabase;
class LibraryProvider;
class ListModels;
class MenuProvider;
class MprisBusObject;
class MprisService;
class NativeHostChannel;
class OnboardingCoordinator;
class PlayerProviderWindows;
class PlaylistActions;
class PlaylistProvider;
class Preferences;
class QDBusConnection;
class QQmlEngine;
class Routes;
class SearchProvider;
class SongActions;
class ThemeProvider;
class TimerProvider;
class UrlLauncher;
class WindowControl;

// The composition root: every long-lived holder of a run, built and wired here and nowhere else.
// `main` builds one for the application; tests build one over the parts they replace. The holders
// go in the reverse order of their making, dependants first.
class Composition
{
public:
    // What a test replaces; the defaults are the application's.
    struct Options
    {
        // None: the real web engine plays.
        std::unique_ptr<WebView> webView;
        // None: the folder dialog of the QML engine the holders are attached to.
        std::unique_ptr<FolderPicker> folderPicker;
        // None: the desktop opens links. Must outlive the holders.
        UrlLauncher *urlLauncher = nullptr;
        std::chrono::milliseconds timerTick{1000};
        VersionInfo version = VersionInfo::ofApplication();
        LibraryTiming libraryTiming;
        PlayerTiming playerTiming;
    };

    // Readies the artwork caches and token (waited for: the first screen shows them), then makes the
    // holders: the library starts its load and the player its audio server, neither waited for.
    // `preferences` must outlive the holders.
    Composition(Preferences &preferences, Options options);
    ~Composition();
    Composition(const Composition &) = delete;
    Composition &operator=(const Composition &) = delete;

    // Hands the holders to the views of `engine`, before it loads one; without a picker of the
    // options, the library picks folders with the dialog of the engine attached last.
    void attachTo(QQmlEngine &engine);
    // Offers the player to media keys and sound menus on `bus`; false when the bus refuses it.
    bool publishMpris(const QDBusConnection &bus);

    Preferences &preferences() const { return m_preferences; }
    ArtworkService &artwork() const { return *m_artwork; }
    LibraryProvider &library() const { return *m_library; }
    PlayerProviderWindows &player() const { return *m_player; }
    PlaylistProvider &playlists() const { return *m_playlists; }
    ThemeProvider &theme() const { return *m_theme; }
    TimerProvider &timer() const { return *m_timer; }
    WindowControl &window() const { return *m_window; }
    MenuProvider &menu() const { return *m_menu; }
    SearchProvider &search() const { return *m_search; }
    OnboardingCoordinator &onboarding() const { return *m_onboarding; }
    ListModels &listModels() const { return *m_listModels; }
    FileOpener &fileOpener() const { return *m_fileOpener; }
    SongActions &songActions() const { return *m_songActions; }
    PlaylistActions &playlistActions() const { return *m_playlistActions; }

private:
    Preferences &m_preferences;
    const std::unique_ptr<DesktopUrlLauncher> m_desktopLauncher; // when the options name no launcher
    UrlLauncher &m_urlLauncher;
    const std::unique_ptr<LibraryDatabase> m_database;
    const std::unique_ptr<NativeHostChannel> m_hostChannel;
    std::unique_ptr<ArtworkService> m_artwork;
    std::unique_ptr<Routes> m_routes;
    std::unique_ptr<LibraryProvider> m_library;
    std::unique_ptr<PlayerProviderWindows> m_player;
    std::unique_ptr<PlaylistProvider> m_playlists;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<TimerProvider> m_timer;
    std::unique_ptr<WindowControl> m_window;
    std::unique_ptr<MenuProvider> m_menu;
    std::unique_ptr<AppInfo> m_appInfo;
    std::unique_ptr<SearchProvider> m_search;
    std::unique_ptr<OnboardingCoordinator> m_onboarding;
    std::unique_ptr<PlaylistActions> m_playlistActions;
    std::unique_ptr<SongActions> m_songActions;
    std::unique_ptr<LibraryActions> m_libraryActions;
    std::unique_ptr<ListModels> m_listModels;
    std::unique_ptr<FileOpener> m_fileOpener;
    std::unique_ptr<MprisService> m_mpris;
    std::unique_ptr<MprisBusObject> m_mprisObject;
    ViewHolders m_viewHolders;
    bool m_picksWithEngineDialog;
};
