/*
 * Serves artist rows to QML views through ArtistRoles; an index without a record gives an invalid
 * QVariant.
 */
#include "providers/ArtistListModel.h"

#include "providers/RecordRoles.h"

QVariant ArtistListModel::data(const QModelIndex &index, int role) const
{
    const Artist *artist = recordAt(index);
    return artist ? ArtistRoles::data(*artist, role) : QVariant();
}

QHash<int, QByteArray> ArtistListModel::roleNames() const
{
    return ArtistRoles::names();
}
