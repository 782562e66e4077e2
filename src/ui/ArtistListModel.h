#pragma once

#include "ui/RecordRoles.h"
#include "ui/SourcedListModel.h"

#include <QtQml/qqmlregistration.h>

// Artists in the rows of ArtistRoles.
class ArtistListModel : public SourcedListModel<Artist, ArtistRoles>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the holders")

public:
    using SourcedListModel::SourcedListModel;
};
