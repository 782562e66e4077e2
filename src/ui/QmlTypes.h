/*
 * Makes C++ classes available to QML through small wrapper structs, which hold no data of their
 * own. Most wrappers register a singleton whose create() fetches an existing object from
 * ViewHolders for the asking engine, so views and C++ work on the same state. A few register types
 * that QML instantiates itself. The holder headers are included in full, because the registration
 * needs complete types with their meta-objects.
 */
#pragma once

#include "artwork/ArtworkSource.h"
#include "desktop/FileOpener.h"
#include "desktop/FolderPaths.h"
#include "desktop/WindowControl.h"
#include "library/LibraryProvider.h"
#include "library/ScanEstimateJob.h"
#include "playback/PlayerProvider.h"
#include "playback/PositionPoll.h"
#include "playlists/PlaylistProvider.h"
#include "search/SearchProvider.h"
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

#include <QtQml/qqmlregistration.h>

// The C++ types the views use, registered in the QML module under their own names, so that the
// holders need not know QML. A holder singleton is the object the composition root attached to the engine.

struct LibraryProviderQmlType
{
    // Q_GADGET lets moc see the registration macros in this struct, and QML_FOREIGN applies them
    // to the named class instead of the wrapper. Without QML_NAMED_ELEMENT the views would not get
    // the class under its own name.
    Q_GADGET
    QML_FOREIGN(LibraryProvider)
    QML_NAMED_ELEMENT(LibraryProvider)
    QML_SINGLETON

public:
    // The engine calls this when the singleton is first needed, instead of constructing an object.
    // The name, the static form and both parameter types are what Qt's registration looks for, so
    // they must stay even though the second argument is unused. The member pointer selects which
    // ViewHolders entry is handed out.
    static LibraryProvider *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::library); }
};

struct PlayerProviderQmlType
{
    Q_GADGET
    QML_FOREIGN(PlayerProvider)
    QML_NAMED_ELEMENT(PlayerProvider)
    QML_SINGLETON

public:
    static PlayerProvider *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::player); }
};

// PlaylistListModel refreshes on this class's playlistsChanged. Its rows follow a change made
// through this singleton only if the model was built over the same object that ViewHolders holds.
struct PlaylistProviderQmlType
{
    Q_GADGET
    QML_FOREIGN(PlaylistProvider)
    QML_NAMED_ELEMENT(PlaylistProvider)
    QML_SINGLETON

public:
    static PlaylistProvider *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::playlists); }
};

struct ThemeProviderQmlType
{
    Q_GADGET
    QML_FOREIGN(ThemeProvider)
    QML_NAMED_ELEMENT(ThemeProvider)
    QML_SINGLETON

public:
    static ThemeProvider *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::theme); }
};

struct TimerProviderQmlType
{
    Q_GADGET
    QML_FOREIGN(TimerProvider)
    QML_NAMED_ELEMENT(TimerProvider)
    QML_SINGLETON

public:
    static TimerProvider *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::timer); }
};

struct WindowControlQmlType
{
    Q_GADGET
    QML_FOREIGN(WindowControl)
    QML_NAMED_ELEMENT(WindowControl)
    QML_SINGLETON

public:
    static WindowControl *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::window); }
};

struct FileOpenerQmlType
{
    Q_GADGET
    QML_FOREIGN(FileOpener)
    QML_NAMED_ELEMENT(FileOpener)
    QML_SINGLETON

public:
    static FileOpener *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::fileOpener); }
};

// The registration also brings the Section enum into QML, where a view can compare `section` with
// MenuProvider.songs instead of with the displayed text.
struct MenuProviderQmlType
{
    Q_GADGET
    QML_FOREIGN(MenuProvider)
    QML_NAMED_ELEMENT(MenuProvider)
    QML_SINGLETON

public:
    static MenuProvider *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::menu); }
};

struct AppInfoQmlType
{
    Q_GADGET
    QML_FOREIGN(AppInfo)
    QML_NAMED_ELEMENT(AppInfo)
    QML_SINGLETON

public:
    static AppInfo *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::appInfo); }
};

// Found songs and artists are shown through the models of ListModels, such as searchRows, which
// take their SearchProvider as a constructor argument. That has to be this same object for the
// rows to match a search made here.
struct SearchProviderQmlType
{
    Q_GADGET
    QML_FOREIGN(SearchProvider)
    QML_NAMED_ELEMENT(SearchProvider)
    QML_SINGLETON

public:
    static SearchProvider *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::search); }
};

// QML reaches the properties, signals and invokable methods only. The coroutines scanLibrary() and
// syncArtwork() are not invokable, so a view starts them through chooseFolder() and
// startArtworkSync() and then follows the statuses.
struct OnboardingCoordinatorQmlType
{
    Q_GADGET
    QML_FOREIGN(OnboardingCoordinator)
    QML_NAMED_ELEMENT(OnboardingCoordinator)
    QML_SINGLETON

public:
    static OnboardingCoordinator *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::onboarding); }
};

// Its constructor takes references to the library, player and playlist holders, so an engine could
// not make one by itself; create() has to supply the finished object.
struct PlaylistActionsQmlType
{
    Q_GADGET
    QML_FOREIGN(PlaylistActions)
    QML_NAMED_ELEMENT(PlaylistActions)
    QML_SINGLETON

public:
    static PlaylistActions *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::playlistActions); }
};

struct SongActionsQmlType
{
    Q_GADGET
    QML_FOREIGN(SongActions)
    QML_NAMED_ELEMENT(SongActions)
    QML_SINGLETON

public:
    static SongActions *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::songActions); }
};

struct LibraryActionsQmlType
{
    Q_GADGET
    QML_FOREIGN(LibraryActions)
    QML_NAMED_ELEMENT(LibraryActions)
    QML_SINGLETON

public:
    static LibraryActions *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::libraryActions); }
};

// The model properties are CONSTANT: a view binds to a model once, and later changes arrive
// through that model's own row and data signals. Handing out another ListModels later would not
// reach existing bindings.
struct ListModelsQmlType
{
    Q_GADGET
    QML_FOREIGN(ListModels)
    QML_NAMED_ELEMENT(ListModels)
    QML_SINGLETON

public:
    static ListModels *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::listModels); }
};

struct RoutesQmlType
{
    Q_GADGET
    QML_FOREIGN(Routes)
    QML_NAMED_ELEMENT(Routes)
    QML_SINGLETON

public:
    static Routes *create(QQmlEngine *engine, QJSEngine *) { return ViewHolders::handOut(engine, &ViewHolders::routes); }
};

// Holds nothing: each engine makes its own.
struct ArtworkSourceQmlType
{
    // Without a create() in the wrapper, no ViewHolders entry is involved, so state put into this
    // class would not be shared between engines.
    Q_GADGET
    QML_FOREIGN(ArtworkSource)
    QML_NAMED_ELEMENT(ArtworkSource)
    QML_SINGLETON
};

// Holds nothing: each engine makes its own.
struct FolderPathsQmlType
{
    Q_GADGET
    QML_FOREIGN(FolderPaths)
    QML_NAMED_ELEMENT(FolderPaths)
    QML_SINGLETON
};

// Not a singleton: each PositionPoll element written in QML is an object of its own, owned by the
// place that declares it. The class therefore has to stay default constructible.
struct PositionPollQmlType
{
    Q_GADGET
    QML_FOREIGN(PositionPoll)
    QML_NAMED_ELEMENT(PositionPoll)
};

// Also made by the views, one object for each element, so several estimates can exist side by
// side. Adding QML_SINGLETON here would break every place that declares one.
struct ScanEstimateJobQmlType
{
    Q_GADGET
    QML_FOREIGN(ScanEstimateJob)
    QML_NAMED_ELEMENT(ScanEstimateJob)
};
