#pragma once

#include "app/Composition.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "playlists/PlaylistProvider.h"
#include "support/RecordingUrlLauncher.h"
#include "ui/ListModels.h"
#include "ui/OnboardingCoordinator.h"
#include "ui/TimerProvider.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

class QQmlEngine;
class ScriptedWebView;

// The holders of a run, made by the composition root as `main` makes them, but on a scripted player
// page, a scripted folder picker and short waits, for the QML tests. Build them once the
// application object exists and register them before the QML engine loads.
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
    QuickHolders(const QuickHolders &) = delete;
    QuickHolders &operator=(const QuickHolders &) = delete;

    // Makes every holder the one its QML singleton hands out, and lets the engine find the
    // module's views as the application's engine does.
    void registerWithQml(QQmlEngine &engine) { m_composition.attachTo(engine); }

    Preferences &preferences() { return m_composition.preferences(); }
    LibraryProvider &library() { return m_composition.library(); }
    PlayerProviderWindows &player() { return m_composition.player(); }
    PlaylistProvider &playlists() { return m_composition.playlists(); }
    // The scripted page; none when the real engine plays.
    ScriptedWebView *scriptedPage() { return m_webView; }
    RecordingUrlLauncher &launcher() { return m_launcher; }
    TimerProvider &timer() { return m_composition.timer(); }
    OnboardingCoordinator &onboarding() { return m_composition.onboarding(); }
    ListModels &listModels() { return m_composition.listModels(); }

private:
    Composition::Options compositionOptions(Options options);

    RecordingUrlLauncher m_launcher;
    ScriptedWebView *m_webView = nullptr; // owned by the player; none on the real engine
    Composition m_composition;
};
