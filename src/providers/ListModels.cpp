/*
 * Builds every list model over the same library, player and playlist store, and gives QML the
 * shared instance. The song models are of one class and differ only in the Source passed here,
 * which must fit the member's name.
 */
#include "providers/ListModels.h"

#include "app/QmlInstance.h"

ListModels::ListModels(const LibraryProvider &library, const PlayerProvider &player, const PlaylistProvider &playlists,
                       QObject *parent)
    : QObject(parent),
      m_displayedSongs(SongListModel::Source::Library, library, player, playlists),
      m_queue(SongListModel::Source::Queue, library, player, playlists),
      m_albumSongs(SongListModel::Source::AlbumSongs, library, player, playlists),
      m_artistSongs(SongListModel::Source::ArtistSongs, library, player, playlists),
      m_playlistSongs(SongListModel::Source::SelectedPlaylist, library, player, playlists), m_albums(library),
      m_artists(library), m_playlists(playlists)
{
}

ListModels *ListModels::create(QQmlEngine *, QJSEngine *)
{
    return QmlInstance<ListModels>::create();
}
