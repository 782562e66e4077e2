/*
 * Turns album records into the values a QML view asks for by role.
 */
#include "providers/AlbumListModel.h"

namespace {
enum Role { albumName = Qt::UserRole + 1, artistNames, albumArt };
}

QVariant AlbumListModel::data(const QModelIndex &index, int role) const
{
    const Album *album = recordAt(index);
    if (!album)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case albumName:
        return album->albumName;
    case artistNames:
        return album->artistNames;
    case albumArt:
        // Missing art gives an invalid QVariant, so a view can tell "no picture" from a picture
        // whose text is empty.
        return album->albumArt ? QVariant(*album->albumArt) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> AlbumListModel::roleNames() const
{
    return {{albumName, "albumName"}, {artistNames, "artistNames"}, {albumArt, "albumArt"}};
}
