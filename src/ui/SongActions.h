#pragma once

#include "records/Playlist.h"

#include <QObject>

class LibraryProvider;
class PlayerProvider;
class PlaylistProvider;
class QQmlEngine;
class QJSEngine;

// What song rows and the playing bar do with a song: play a row of a list (which becomes the queue),
// queue a song to play next, like the current song.
class SongActions : public QObject
{
    Q_OBJECT
    // The current song is in "My Favorites".
    Q_PROPERTY(bool currentSongLiked READ currentSongLiked NOTIFY currentSongLikedChanged)

public:
    SongActions(const LibraryProvider &library, PlayerProvider &player, PlaylistProvider &playlists,
                QObject *parent = nullptr);
    // The actions `main` registered.

    // Rows of the displayed library songs, the opened album, the opened artist and the queue.
    Q_INVOKABLE void playLibrarySong(int row);
    Q_INVOKABLE void playAlbumSong(int row);
    Q_INVOKABLE void playArtistSong(int row);
    Q_INVOKABLE void playQueueSong(int row);
    // "Play all": a "Playing Queue" holding the displayed songs as they are now, from the first.
    Q_INVOKABLE void playAll();
    Q_INVOKABLE void addToPlayNext(const QString &songPath);

    bool currentSongLiked() const;
    // Adds the current song to "My Favorites", or removes it from there.
    Q_INVOKABLE void toggleCurrentSongLike();

Q_SIGNALS:
    void currentSongLikedChanged();

private:
    void playRow(int row, const PlaylistPtr &playlist);

    const LibraryProvider &m_library;
    PlayerProvider &m_player;
    PlaylistProvider &m_playlists;
};
