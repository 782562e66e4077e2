#pragma once

#include "records/Artist.h"
#include "records/Song.h"

// The orders the library's lists are shown in. Stable: equal keys keep their order.
namespace LibraryOrder {
// By title, ignoring case.
void byTitle(SongList &songs, bool descending);
// By duration; a song without one counts as 0.
void byDuration(SongList &songs, bool descending);
// By name, ignoring case.
void byName(ArtistList &artists, bool descending);
}
