/*
 * Shows the stored playlists as rows with a name and a song count. Each playlistsChanged leads to
 * a refresh, which first hands the current list to the base model and then announces counts that
 * differ from the last ones, because a playlist can grow or shrink while its record stays the
 * same.
 */
#include "ui/PlaylistListModel.h"

#include "playlists/PlaylistProvider.h"

namespace {
enum Role { name = Qt::UserRole + 1, songCount };
}

PlaylistListModel::PlaylistListModel(const PlaylistProvider &playlists, QObject *parent)
    : RecordListModelOf<Playlist>(parent), m_playlists(playlists)
{
    connect(&playlists, &PlaylistProvider::playlistsChanged, this, &PlaylistListModel::refresh);
    refresh();
}

void PlaylistListModel::refresh()
{
    show(m_playlists.playlists());
    // Songs are added to and removed from a playlist in place.
    QList<qsizetype> counts;
    // Counted after show(), so that the counts line up with the rows the model now has.
    counts.reserve(rowCount());
    for (const auto &playlist : rows())
        counts.append(qsizetype(playlist->songList->size()));
    // Counts going from 3, 5 to 3, 6 announce row 1 alone. A row beyond the remembered counts is
    // announced too, which covers the first refresh, when none are remembered.
    for (int row = 0; row < counts.size(); ++row)
        if (row >= m_songCounts.size() || counts[row] != m_songCounts[row])
            Q_EMIT dataChanged(index(row), index(row), {songCount});
    m_songCounts = std::move(counts);
}

QVariant PlaylistListModel::data(const QModelIndex &index, int role) const
{
    const Playlist *playlist = recordAt(index);
    if (!playlist)
        return {};
    switch (role) {
    // Plain Qt views ask for DisplayRole, QML delegates for "name"; both get the same text.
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
