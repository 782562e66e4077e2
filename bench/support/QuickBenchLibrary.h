#pragma once

#include "support/FrameClock.h"
#include "support/LibraryTestPeer.h"
#include "support/QuickHolders.h"

// Puts `songs` into the library of a run's holders, once its own start-up load has settled, and
// lets the views' models take them.
inline void showSongsInLibrary(QuickHolders &holders, const SongList &songs)
{
    LibraryProvider &library = holders.library();
    EventLoop::runUntil([&] { return library.libraryLoaded(); }, 30'000);
    LibraryTestPeer::allSongList(library) = songs;
    library._rebuildDerivedLists();
    library.filterAlbumsByGenre();
    library.getGenres();
    LibraryTestPeer::announceWholeLibrary(library); // the models take the songs
}
