#pragma once

#include "support/FrameClock.h"
#include "support/QuickHolders.h"

// Puts `songs` into the library of a run's holders, once its own start-up load has settled, and
// lets the views' models take them.
inline void showSongsInLibrary(QuickHolders &holders, const SongList &songs)
{
    LibraryProvider &library = holders.library();
    EventLoop::runUntil([&] { return library.libraryLoaded(); }, 30'000);
    library.replaceSongs(songs); // the models take the songs
    library.getGenres();
}
