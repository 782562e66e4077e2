#pragma once

#include "ui/RecordRoles.h"
#include "ui/SourcedListModel.h"

#include <QtQml/qqmlregistration.h>

// Albums in the rows of AlbumRoles.
class AlbumListModel : public SourcedListModel<Album, AlbumRoles>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the holders")

public:
    using SourcedListModel::SourcedListModel;
};
