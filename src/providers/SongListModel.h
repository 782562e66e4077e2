#pragma once

#include "models/Song.h"
#include "providers/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

class LibraryProvider;
class PlayerProvider;
class PlaylistProvider;

// The songs of one of the lists views show, with a role per song field, "isCurrent" under the
// highlight rule of the list, "isLiked" (in "My Favorites") and "isPlayable" (made on this
// platform). Follows the library, the player and the playlist store as they notify.
class SongListModel : public RecordListModelOf<Song>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the holders")
    Q_PROPERTY(Source source READ source WRITE setSource NOTIFY sourceChanged)

public:
    enum class Source {
        Library,          // the displayed library songs
        Queue,            // the player's current playlist
        AlbumSongs,       // the player's album playlist
        ArtistSongs,      // the player's artist playlist
        SelectedPlaylist, // the playlist store's selected playlist
    };
    Q_ENUM(Source)

    SongListModel(Source source, const LibraryProvider &library, const PlayerProvider &player,
                  const PlaylistProvider &playlists, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Source source() const { return m_source; }
    void setSource(Source source);
    // Shows the list as it is now.
    void refresh();

Q_SIGNALS:
    void sourceChanged();

private:
    const SongList &currentSongs() const;
    bool isCurrent(const Song &song) const;

    Source m_source;
    const LibraryProvider &m_library;
    const PlayerProvider &m_player;
    const PlaylistProvider &m_playlists;
};
