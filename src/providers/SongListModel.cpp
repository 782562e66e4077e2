#include "providers/SongListModel.h"

#include "interfaces/PlayerProvider.h"
#include "providers/LibraryProvider.h"
#include "providers/PlaylistProvider.h"
#include "providers/RecordRoles.h"

namespace {
constexpr int kIsCurrentRole = SongRoles::end;

const SongList &songsOf(const PlaylistPtr &playlist)
{
    static const SongList none;
    return playlist ? *playlist->songList : none;
}
}

SongListModel::SongListModel(QObject *parent) : SongListModel(Source::Library, PlayerProvider::i(), parent) {}

SongListModel::SongListModel(Source source, PlayerProvider *player, QObject *parent)
    : RecordListModelOf<Song>(parent), m_source(source), m_player(player)
{
    connect(LibraryProvider::i(), &LibraryProvider::changed, this, &SongListModel::refresh);
    connect(m_player, &PlayerProvider::changed, this, &SongListModel::refresh);
    connect(PlaylistProvider::i(), &PlaylistProvider::changed, this, &SongListModel::refresh);
    refresh();
}

void SongListModel::setSource(Source source)
{
    if (source == m_source)
        return;
    m_source = source;
    refresh();
    Q_EMIT sourceChanged();
}

const SongList &SongListModel::currentSongs() const
{
    switch (m_source) {
    case Source::Library:
        return *LibraryProvider::i()->filteredSongList;
    case Source::Queue:
        return songsOf(m_player->currentPlaylist());
    case Source::AlbumSongs:
        return songsOf(m_player->albumPlaylist());
    case Source::ArtistSongs:
        return songsOf(m_player->artistPlaylist());
    case Source::SelectedPlaylist:
        return songsOf(PlaylistProvider::i()->selectedPlaylist);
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
    if (role == kIsCurrentRole)
        return m_player->currentSong() && m_player->currentSong()->path == song->path;
    return SongRoles::data(*song, role);
}

QHash<int, QByteArray> SongListModel::roleNames() const
{
    QHash<int, QByteArray> names = SongRoles::names();
    names.insert(kIsCurrentRole, "isCurrent");
    return names;
}
