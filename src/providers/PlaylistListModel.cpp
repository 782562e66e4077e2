/*
 * Offers the stored playlists to views as rows with a name and a song count. When the playlist
 * store notifies, the whole list goes to `show`, which works out the change to signal, so a
 * playlist altered in place is read again too.
 */
#include "providers/PlaylistListModel.h"

#include "providers/PlaylistProvider.h"

namespace {
enum Role { name = Qt::UserRole + 1, songCount };
}

PlaylistListModel::PlaylistListModel(const PlaylistProvider &playlists, QObject *parent)
    : RecordListModelOf<Playlist>(parent), m_playlists(playlists)
{
    connect(&playlists, &PlaylistProvider::changed, this, &PlaylistListModel::refresh);
    // The connection brings later changes only; the first rows are fetched here.
    refresh();
}

void PlaylistListModel::refresh()
{
    show(m_playlists.playlists());
}

QVariant PlaylistListModel::data(const QModelIndex &index, int role) const
{
    const Playlist *playlist = recordAt(index);
    if (!playlist)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case name:
        return playlist->name;
    case songCount:
        return qint64(playlist->songList->size());
    default:
        return {};
    }
}

QHash<int, QByteArray> PlaylistListModel::roleNames() const
{
    return {{name, "name"}, {songCount, "songCount"}};
}
