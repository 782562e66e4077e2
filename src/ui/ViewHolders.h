#pragma once

class AppInfo;
class FileOpener;
class LibraryActions;
class LibraryProvider;
class ListModels;
class MenuProvider;
class OnboardingCoordinator;
class PlayerProvider;
class PlaylistActions;
class PlaylistProvider;
class QObject;
class QQmlEngine;
class Routes;
class SearchProvider;
class SongActions;
class ThemeProvider;
class TimerProvider;
class WindowControl;

// The holders the views of one QML engine reach as singletons. The composition root fills it and
// attaches it to the engine before the engine loads a view; the holders stay owned by C++.
struct ViewHolders
{
    LibraryProvider *library = nullptr;
    PlayerProvider *player = nullptr;
    PlaylistProvider *playlists = nullptr;
    ThemeProvider *theme = nullptr;
    TimerProvider *timer = nullptr;
    WindowControl *window = nullptr;
    MenuProvider *menu = nullptr;
    AppInfo *appInfo = nullptr;
    SearchProvider *search = nullptr;
    OnboardingCoordinator *onboarding = nullptr;
    PlaylistActions *playlistActions = nullptr;
    SongActions *songActions = nullptr;
    LibraryActions *libraryActions = nullptr;
    ListModels *listModels = nullptr;
    Routes *routes = nullptr;
    FileOpener *fileOpener = nullptr;

    // `holders` must outlive the engine's views.
    static void attach(QQmlEngine &engine, const ViewHolders &holders);
    // The holder `member` of what was attached to `engine`, for QML to use and never delete.
    template <typename Holder>
    static Holder *handOut(QQmlEngine *engine, Holder *ViewHolders::*member)
    {
        Holder *holder = attached(engine).*member;
        keepCppOwned(holder);
        return holder;
    }

private:
    static const ViewHolders &attached(QQmlEngine *engine);
    static void keepCppOwned(QObject *holder);
};
