#pragma once

#include "records/Playlist.h"
#include "ui/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

class PlaylistProvider;

// The stored playlists in store order; roles "name" and "songCount".
class PlaylistListModel : public RecordListModelOf<Playlist>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the holders")

public:
    explicit PlaylistListModel(const PlaylistProvider &playlists, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void refresh();

    const PlaylistProvider &m_playlists;
    // The song count of each row as last announced.
    QList<qsizetype> m_songCounts;
};
