#pragma once

class LibraryProvider;
class PlayerProvider;
class PlaylistProvider;

namespace HolderWiring {
// The library and the player know nothing of each other: these connections carry the folder list
// to the audio server, the restored last song, a build's re-binding of the current song and the
// opened album and artist lists.
void connectLibraryToPlayer(LibraryProvider &library, PlayerProvider &player);
// The player copies a stored playlist before it changes the queue, so it must tell them apart.
void connectPlaylistsToPlayer(const PlaylistProvider &playlists, PlayerProvider &player);
}
