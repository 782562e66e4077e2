#include "providers/ArtistListModel.h"

namespace {
enum Role { name = Qt::UserRole + 1, imageUrl, totalSongs };
}

QVariant ArtistListModel::data(const QModelIndex &index, int role) const
{
    const Artist *artist = recordAt(index);
    if (!artist)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case name:
        return artist->name;
    case imageUrl:
        return artist->imageUrl ? QVariant(*artist->imageUrl) : QVariant();
    case totalSongs:
        return artist->totalSongs ? QVariant(*artist->totalSongs) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> ArtistListModel::roleNames() const
{
    return {{name, "name"}, {imageUrl, "imageUrl"}, {totalSongs, "totalSongs"}};
}
