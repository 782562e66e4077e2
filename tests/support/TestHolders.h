#pragma once

#include "app/Composition.h"
#include "library/LibraryTiming.h"
#include "playback/PlayerTiming.h"
#include "records/Playlist.h"

#include <QList>
#include <QString>

#include <optional>

class ScriptedWebView;
class UrlLauncher;

namespace TestHolders {
// An empty "LibraryPlaylist" for a player tested without a library.
PlaylistPtr emptyLibraryPlaylist();
// The library's waits cut short, in the same order as the real ones, so that no test waits seconds.
LibraryTiming fastLibraryTiming();
// The player's guards cut short, long enough that a test still sees them hold.
PlayerTiming fastPlayerTiming();
// The holders of a run as the composition root makes them, on a scripted page (left in `page`),
// a folder picker giving `folderPicks` in order (none: cancelled), `launcher` for links and the
// short waits above. The page is not started.
Composition::Options scriptedRun(ScriptedWebView *&page, UrlLauncher &launcher,
                                 QList<std::optional<QString>> folderPicks = {});
}
