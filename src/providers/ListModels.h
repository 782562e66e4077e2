/*
 * Groups the list models in one QML singleton, so that views reach them all through a single
 * object. The properties are constant because each getter returns the address of a member: the
 * pointer stays the same for the object's whole life, and only the model's contents can change.
 */
#pragma once

#include "providers/AlbumListModel.h"
#include "providers/ArtistListModel.h"
#include "providers/PlaylistListModel.h"
#include "providers/SongListModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Every list the library screen shows, as a model over the one library, player and playlist store.
class ListModels : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(SongListModel *displayedSongs READ displayedSongs CONSTANT)
    Q_PROPERTY(SongListModel *queue READ queue CONSTANT)
    Q_PROPERTY(SongListModel *albumSongs READ albumSongs CONSTANT)
    Q_PROPERTY(SongListModel *artistSongs READ artistSongs CONSTANT)
    Q_PROPERTY(SongListModel *playlistSongs READ playlistSongs CONSTANT)
    Q_PROPERTY(AlbumListModel *albums READ albums CONSTANT)
    Q_PROPERTY(ArtistListModel *artists READ artists CONSTANT)
    Q_PROPERTY(PlaylistListModel *playlists READ playlists CONSTANT)

public:
    // Without a default constructor QML has to call create; if every parameter had a default, Qt
    // would construct an object of its own and ignore create.
    ListModels(const LibraryProvider &library, const PlayerProvider &player, const PlaylistProvider &playlists,
               QObject *parent = nullptr);
    // The models `main` registered.
    static ListModels *create(QQmlEngine *, QJSEngine *);

    SongListModel *displayedSongs() { return &m_displayedSongs; }
    SongListModel *queue() { return &m_queue; }
    SongListModel *albumSongs() { return &m_albumSongs; }
    SongListModel *artistSongs() { return &m_artistSongs; }
    SongListModel *playlistSongs() { return &m_playlistSongs; }
    AlbumListModel *albums() { return &m_albums; }
    ArtistListModel *artists() { return &m_artists; }
    PlaylistListModel *playlists() { return &m_playlists; }

private:
    // Held by value, so the models are destroyed with this object, and pointers from the getters
    // must not be deleted or kept longer.
    SongListModel m_displayedSongs;
    SongListModel m_queue;
    SongListModel m_albumSongs;
    SongListModel m_artistSongs;
    SongListModel m_playlistSongs;
    AlbumListModel m_albums;
    ArtistListModel m_artists;
    PlaylistListModel m_playlists;
};
