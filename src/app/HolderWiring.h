#pragma once

#include "library/LibraryParts.h"

class ArtworkService;
class LibraryProvider;
class PlayerProvider;
class MenuProvider;
class PlaylistProvider;
class SearchProvider;

namespace HolderWiring {
// The library's artwork parts: embedded pictures go to the artwork service, and every build ends
// with its passes.
void useArtworkService(LibraryParts &parts, ArtworkService &artwork);

// The library and the player know nothing of each other: these connections carry the folder list
// to the audio server, the restored last song, a build's re-binding of the current song and the
// opened album and artist lists.
void connectLibraryToPlayer(LibraryProvider &library, PlayerProvider &player);
// The player copies a stored playlist before it changes the queue, so it must tell them apart.
void connectPlaylistsToPlayer(const PlaylistProvider &playlists, PlayerProvider &player);
// Found artwork reaches the album header and the playing bar; the player asks the service for the
// current song's artwork; the library loaded at start-up takes its artwork from the caches.
void connectArtworkToHolders(ArtworkService &artwork, LibraryProvider &library, PlayerProvider &player);
// An artist opened from the search results shows under the menu's "Artists".
void connectSearchToMenu(const SearchProvider &search, MenuProvider &menu);
}
