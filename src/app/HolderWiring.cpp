#include "app/HolderWiring.h"

#include "interfaces/PlayerProvider.h"
#include "providers/LibraryProvider.h"
#include "providers/PlaylistProvider.h"

namespace HolderWiring {
void connectLibraryToPlayer(LibraryProvider &library, PlayerProvider &player)
{
    player.setLibraryFolders(library.folderPaths());
    QObject::connect(&library, &LibraryProvider::folderPathsChanged, &player, &PlayerProvider::setLibraryFolders);
    QObject::connect(&library, &LibraryProvider::snapshotLoaded, &player, &PlayerProvider::loadLastPlayedSong);
    QObject::connect(&library, &LibraryProvider::currentSongRebindRequested, &player,
                     &PlayerProvider::rebindCurrentSong);
    QObject::connect(&library, &LibraryProvider::albumOpened, &player, &PlayerProvider::playOpenedAlbum);
    QObject::connect(&library, &LibraryProvider::artistOpened, &player, &PlayerProvider::setArtistPlaylist);
}

void connectPlaylistsToPlayer(const PlaylistProvider &playlists, PlayerProvider &player)
{
    player.setStoredPlaylistCheck([&playlists](const PlaylistPtr &playlist) { return playlists.isStored(playlist); });
}
}
