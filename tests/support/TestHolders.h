#pragma once

#include "models/Playlist.h"
#include "providers/LibraryTiming.h"
#include "providers/PlayerTiming.h"

namespace TestHolders {
// An empty "LibraryPlaylist" for a player tested without a library.
PlaylistPtr emptyLibraryPlaylist();
// The library's waits cut short, in the same order as the real ones, so that no test waits seconds.
LibraryTiming fastLibraryTiming();
// The player's guards cut short, long enough that a test still sees them hold.
PlayerTiming fastPlayerTiming();
}
