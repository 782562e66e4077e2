#pragma once

#include "library/LibraryTiming.h"
#include "playback/PlayerTiming.h"
#include "records/Playlist.h"

namespace TestHolders {
// An empty "LibraryPlaylist" for a player tested without a library.
PlaylistPtr emptyLibraryPlaylist();
// The library's waits cut short, in the same order as the real ones, so that no test waits seconds.
LibraryTiming fastLibraryTiming();
// The player's guards cut short, long enough that a test still sees them hold.
PlayerTiming fastPlayerTiming();
}
