/*
 * Joins the holders through stored callbacks and Qt signal connections. The callbacks and some of
 * the lambdas keep references to the services passed in, so those services must live as long as
 * the callbacks can run. Two of the functions put a handler on `snapshotLoaded`; with direct
 * connections Qt runs them in the order in which the functions were called.
 */
#include "app/HolderWiring.h"

#include "search/SearchProvider.h"
#include "ui/MenuProvider.h"

#include "artwork/ArtworkService.h"
#include "core/TaskGuard.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProvider.h"
#include "playlists/PlaylistProvider.h"

namespace {
// The parameters are copies, so the task does not depend on the caller's arguments.
QCoro::Task<> handOverEmbeddedArt(ArtworkService *artwork, QString albumName, QString artistName, QByteArray picture)
{
    // The named local keeps the returned task in this coroutine's frame until the await has ended.
    auto registering = artwork->registerEmbeddedAlbumArt(std::move(albumName), std::move(artistName), std::move(picture));
    co_await registering;
}
}

namespace HolderWiring {
void useArtworkService(LibraryParts &parts, ArtworkService &artwork)
{
    parts.embeddedArtHandler = [&artwork](const QString &albumName, const QString &artistName, const QByteArray &picture) {
        // The task is returned, not spawned as the passes below are, so the caller decides how to
        // wait for it.
        return handOverEmbeddedArt(&artwork, albumName, artistName, picture);
    };
    parts.artworkPasses = [&artwork](const AlbumList &albums, const ArtistList &artists) {
        // Neither pass is awaited here, so the handler gives its caller nothing to wait on.
        spawnGuarded(artwork.fetchArtistImages(artists));
        spawnGuarded(artwork.fetchAlbumsArtwork(albums));
    };
}

void connectLibraryToPlayer(LibraryProvider &library, PlayerProvider &player)
{
    // The connection below carries later changes only, so the folders known now are handed over
    // first.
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

void connectArtworkToHolders(ArtworkService &artwork, LibraryProvider &library, PlayerProvider &player)
{
    player.setArtworkLookup([&artwork](const Song &song) { return artwork.getSongArtwork(song); });
    // An album's artwork goes to both the library and the player, an artist's image to the player
    // alone.
    QObject::connect(&artwork, &ArtworkService::albumArtworkFound, &library, &LibraryProvider::onAlbumArtworkFound);
    QObject::connect(&artwork, &ArtworkService::albumArtworkFound, &player, &PlayerProvider::onArtworkFound);
    QObject::connect(&artwork, &ArtworkService::artistImageFound, &player, &PlayerProvider::onArtworkFound);
    // The stored library keeps no artwork; the caches give it back before the first view reads it.
    QObject::connect(&library, &LibraryProvider::snapshotLoaded, &artwork,
                     [&artwork, &library] { artwork.fillFromCaches(library.albums(), library.artistList()); });
}

void connectSearchToMenu(const SearchProvider &search, MenuProvider &menu)
{
    // The menu is the connection's context, so Qt drops the lambda and its reference when the menu
    // is destroyed.
    QObject::connect(&search, &SearchProvider::artistShown, &menu,
                     [&menu] { menu.setSelectedItem(QStringLiteral("Artists")); });
}
}
