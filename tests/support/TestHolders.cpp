/*
 * Supplies ready-made playlist and timing values for tests of the player and the library.
 */
#include "support/TestHolders.h"

using namespace std::chrono_literals;

namespace TestHolders {
PlaylistPtr emptyLibraryPlaylist()
{
    return std::make_shared<Playlist>(Playlist{QStringLiteral("LibraryPlaylist"), std::make_shared<SongList>(),
                                               PlaylistType::all});
}

LibraryTiming fastLibraryTiming()
{
    // Starts from the defaults, so a field not set below keeps its usual value.
    LibraryTiming timing;
    timing.progressInterval = 50ms;
    timing.databaseBatchDelay = 50ms;
    timing.cacheSaveDelay = 50ms;
    // Stays longer than the 120 ms edit delay, so the order between the two waits holds.
    timing.folderEventDelay = 300ms;
    timing.folderEditDelay = 120ms;
    timing.settlePause = 40ms;
    timing.filePace = 1ms;
    timing.fileStatusGiveUp = 300ms;
    timing.tagReadGiveUp = 500ms;
    return timing;
}

PlayerTiming fastPlayerTiming()
{
    return {.pauseAfterStart = 30ms, .seekGuard = 120ms};
}
}
