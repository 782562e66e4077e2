#pragma once

#include "artwork/ArtworkService.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "playlists/PlaylistProvider.h"
#include "search/SearchProvider.h"
#include "support/RecordingUrlLauncher.h"
#include "ui/AppInfo.h"
#include "ui/LibraryActions.h"
#include "ui/ListModels.h"
#include "ui/MenuProvider.h"
#include "ui/OnboardingCoordinator.h"
#include "ui/PlaylistActions.h"
#include "ui/Routes.h"
#include "ui/SongActions.h"
#include "ui/ThemeProvider.h"
#include "ui/TimerProvider.h"
#include "ui/ViewHolders.h"

#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class Preferences;
class QQmlEngine;
class ScriptedWebView;

// The holders of a run, built and wired as `main` builds them, but on a scripted player page, a
// scripted folder picker and short waits, for the QML tests. Build them once the application
// object exists and register them before the QML engine loads.
class QuickHolders
{
public:
    struct Options
    {
        // The folder picker's answers, in order; none: cancelled.
        QList<std::optional<QString>> folderPicks;
        std::chrono::milliseconds timerTick{1000};
        QString version = QStringLiteral("1.0.0");
        // The real web engine plays the tracks instead of the scripted page. Set up the engine
        // before the application object is made.
        bool realPlayerPage = false;
    };

    QuickHolders(Preferences &preferences, Options options);
    ~QuickHolders();
    QuickHolders(const QuickHolders &) = delete;
    QuickHolders &operator=(const QuickHolders &) = delete;

    // Makes every registered holder the one its QML singleton hands out, and lets the engine find
    // the module's views as the application's engine does.
    void registerWithQml(QQmlEngine &engine);

    Preferences &preferences() { return m_preferences; }
    LibraryProvider &library() { return *m_library; }
    PlayerProviderWindows &player() { return *m_player; }
    PlaylistProvider &playlists() { return *m_playlists; }
    // The scripted page; none when the real engine plays.
    ScriptedWebView *scriptedPage() { return m_webView; }
    RecordingUrlLauncher &launcher() { return m_launcher; }
    TimerProvider &timer() { return *m_timer; }
    OnboardingCoordinator &onboarding() { return *m_onboarding; }
    ListModels &listModels() { return *m_listModels; }

private:
    Preferences &m_preferences;
    RecordingUrlLauncher m_launcher;
    std::unique_ptr<ArtworkService> m_artwork;
    std::unique_ptr<LibraryProvider> m_library;
    ScriptedWebView *m_webView = nullptr; // owned by the player; none on the real engine
    std::unique_ptr<PlayerProviderWindows> m_player;
    std::unique_ptr<PlaylistProvider> m_playlists;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<TimerProvider> m_timer;
    std::unique_ptr<MenuProvider> m_menu;
    std::unique_ptr<AppInfo> m_appInfo;
    std::unique_ptr<SearchProvider> m_search;
    std::unique_ptr<OnboardingCoordinator> m_onboarding;
    std::unique_ptr<PlaylistActions> m_playlistActions;
    std::unique_ptr<SongActions> m_songActions;
    std::unique_ptr<LibraryActions> m_libraryActions;
    std::unique_ptr<ListModels> m_listModels;
    Routes m_routes;
    ViewHolders m_viewHolders;
};
