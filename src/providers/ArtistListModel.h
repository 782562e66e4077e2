/*
 * Presents the library's filtered artists as a Qt list model: the base supplies the records,
 * `data` answers a row's roles and `roleNames` gives QML their names.
 */
#pragma once

#include "providers/LibraryRecordListModel.h"

#include <QtQml/qqmlregistration.h>

// The library's displayed artists, in the rows of ArtistRoles.
class ArtistListModel : public LibraryRecordListModel<Artist, &LibraryProvider::filteredArtistList>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the holders")

public:
    using LibraryRecordListModel::LibraryRecordListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
