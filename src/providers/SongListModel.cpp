/*
 * Shows the songs of one chosen list, taken from the library, the player or the playlist store. A
 * notification from any of the three leads to refresh, which hands the current list to `show`.
 * That matters even when the rows stay the same, because the current, liked and playable marks are
 * worked out in data() and views must ask for them again. Switching the source goes through the
 * same refresh.
 */
#include "providers/SongListModel.h"

#include "core/AppPaths.h"
#include "interfaces/PlayerProvider.h"
#include "providers/LibraryProvider.h"
#include "providers/PlaylistProvider.h"
#include "providers/RecordRoles.h"

namespace {
// The model's own roles continue where the song fields end, so the two sets of numbers do not
// overlap.
constexpr int kIsCurrentRole = SongRoles::end;
constexpr int kIsLikedRole = SongRoles::end + 1;
constexpr int kIsPlayableRole = SongRoles::end + 2;
const QString kLibraryPlaylist = QStringLiteral("LibraryPlaylist");

// The result is a reference, so a missing playlist needs a list that outlives the call: the static
// empty one. Otherwise it refers to the playlist's own list, and refresh lets `show` copy the
// pointers at once.
const SongList &songsOf(const PlaylistPtr &playlist)
{
    static const SongList none;
    return playlist ? *playlist->songList : none;
}
}

SongListModel::SongListModel(Source source, const LibraryProvider &library, const PlayerProvider &player,
                             const PlaylistProvider &playlists, QObject *parent)
    : RecordListModelOf<Song>(parent), m_source(source), m_library(library), m_player(player), m_playlists(playlists)
{
    connect(&library, &LibraryProvider::changed, this, &SongListModel::refresh);
    connect(&player, &PlayerProvider::changed, this, &SongListModel::refresh);
    connect(&playlists, &PlaylistProvider::changed, this, &SongListModel::refresh);
    refresh();
}

void SongListModel::setSource(Source source)
{
    if (source == m_source)
        return;
    m_source = source;
    // The rows are replaced before the signal, so its handlers already see the new list.
    refresh();
    Q_EMIT sourceChanged();
}

const SongList &SongListModel::currentSongs() const
{
    switch (m_source) {
    case Source::Library:
        return m_library.filteredSongList();
    case Source::Queue:
        return songsOf(m_player.currentPlaylist());
    case Source::AlbumSongs:
        return songsOf(m_player.albumPlaylist());
    case Source::ArtistSongs:
        return songsOf(m_player.artistPlaylist());
    case Source::SelectedPlaylist:
        return songsOf(m_playlists.selectedPlaylist());
    }
    Q_UNREACHABLE();
}

void SongListModel::refresh()
{
    show(currentSongs());
}

QVariant SongListModel::data(const QModelIndex &index, int role) const
{
    const Song *song = recordAt(index);
    if (!song)
        return {};
    switch (role) {
    case kIsCurrentRole:
        return isCurrent(*song);
    case kIsLikedRole:
        return m_playlists.favoritesInclude(*song);
    case kIsPlayableRole:
        // A song without a platform compares unequal to the host's name and is not playable.
        return song->platform == AppPaths::hostPlatformName();
    default:
        return SongRoles::data(*song, role);
    }
}

// Songs are matched by path, since a playlist's record and the library's record of one file can be
// distinct objects. If "Road" is the queue, its playing song is marked in the selected playlist
// "Road" but not in the library. A path listed twice is marked on both rows.
bool SongListModel::isCurrent(const Song &song) const
{
    const SongPtr &playing = m_player.currentSong();
    if (!playing || playing->path != song.path)
        return false;
    // The library's rows and a playlist's rows are marked only while that list is the queue.
    switch (m_source) {
    case Source::Library:
        return m_player.currentPlaylistName() == kLibraryPlaylist;
    case Source::SelectedPlaylist:
        return m_playlists.selectedPlaylist() && m_player.currentPlaylistName() == m_playlists.selectedPlaylist()->name;
    case Source::Queue:
    case Source::AlbumSongs:
    case Source::ArtistSongs:
        return true;
    }
    Q_UNREACHABLE();
}

QHash<int, QByteArray> SongListModel::roleNames() const
{
    QHash<int, QByteArray> names = SongRoles::names();
    names.insert(kIsCurrentRole, "isCurrent");
    names.insert(kIsLikedRole, "isLiked");
    names.insert(kIsPlayableRole, "isPlayable");
    return names;
}
