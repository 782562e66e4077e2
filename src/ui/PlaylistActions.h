#pragma once

#include "records/Song.h"

#include <QObject>
#include <QVariantList>

class LibraryProvider;
class PlayerProvider;
class PlaylistProvider;
class QQmlEngine;
class QJSEngine;

// What the playlist views and the add-to-playlist menu do beyond one operation of the store: the
// menu's entries and the choice of one, and playing a song of the shown playlist.
class PlaylistActions : public QObject
{
    Q_OBJECT

public:
    PlaylistActions(const LibraryProvider &library, PlayerProvider &player, PlaylistProvider &playlists,
                    QObject *parent = nullptr);
    // The actions `main` registered.

    // The add-to-playlist menu below its "Add to..." heading, as {"text", "value"} maps: every
    // playlist but "My Favorites", in store order, valued by its name; without one, "New Playlist"
    // with a null value, which no playlist name can equal.
    Q_INVOKABLE QVariantList addToPlaylistEntries() const;
    // A menu choice for the song at `songPath`: a name adds the song to that playlist and answers
    // false; "New Playlist" adds nothing and answers true, and the view opens the new-playlist
    // dialog and calls addToFirstPlaylist once it has closed.
    Q_INVOKABLE bool chooseAddToPlaylist(const QVariant &value, const QString &songPath);
    // After the new-playlist dialog: the song goes to the first playlist but "My Favorites"; with
    // none (the dialog was cancelled), nowhere.
    Q_INVOKABLE void addToFirstPlaylist(const QString &songPath);
    // Plays the song at `row` of the shown playlist. A song without a platform that the library
    // holds is marked as made here and the playlists are saved. Answers whether the song was saved
    // on another device, which the view tells the user; it plays all the same.
    Q_INVOKABLE bool tryToPlay(int row);

private:
    // The record of `path`: the library's, else the shown playlist's, else the player's current song.
    SongPtr songAt(const QString &path) const;

    const LibraryProvider &m_library;
    PlayerProvider &m_player;
    PlaylistProvider &m_playlists;
};
