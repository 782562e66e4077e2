#pragma once

#include "models/Playlist.h"

#include <QCoroTask>
#include <QObject>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class QQmlEngine;
class QJSEngine;

using PlaylistList = std::vector<PlaylistPtr>;

// The user's playlists with the favourites list "My Favorites", kept in "playlists.json".
// A song belongs to a playlist when the playlist holds a song with its path: records read from the
// file are distinct from the library's records of the same files.
class PlaylistProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showingPlaylist READ isShowingPlaylist NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoadingPlaylists NOTIFY changed)

public:
    // The store `main` registered.
    static PlaylistProvider *create(QQmlEngine *, QJSEngine *);

    // Starts loading the playlists file. No default constructor: QML would make an instance of its
    // own instead of taking the registered one.
    explicit PlaylistProvider(QObject *parent);
    // Waits for the file work already started.
    ~PlaylistProvider() override;

    PlaylistList playlists;
    PlaylistPtr selectedPlaylist;
    bool showingPlaylist = false;
    PlaylistPtr favorites;
    bool isLoading = false;
    std::optional<QString> playlistsPath;

    QCoro::Task<> loadPlaylists();
    QString getPlaylistsPath() const;
    // Writes the playlists as they are now. Saves run one after another, so the file ends holding
    // the last one started. A save asked for while loading waits for the load, or it would drop
    // the playlists still being read.
    QCoro::Task<> savePlaylists();

    Q_INVOKABLE bool newPlaylist(const QString &name);
    // Does not notify.
    void addSongtoPlaylist(const QString &playlistName, const SongPtr &song);
    void removeSongFromPlaylist(const Song &song, const PlaylistPtr &playlist);
    // Moves a song of `selectedPlaylist`; `newIndex` counts positions before the song is taken out.
    Q_INVOKABLE void moveSong(int oldIndex, int newIndex);
    void removePlaylist(const PlaylistPtr &playlist);
    void toggleLike(const SongPtr &song);
    bool favoritesInclude(const Song &song) const;
    // The playlist is one of the stored ones (the record itself, not a copy).
    bool isStored(const PlaylistPtr &playlist) const;
    void showPlaylist(const PlaylistPtr &playlist);
    Q_INVOKABLE void hidePlaylist();

    bool isShowingPlaylist() const { return showingPlaylist; }
    bool isLoadingPlaylists() const { return isLoading; }

Q_SIGNALS:
    void changed();

private:
    void startSave();

    // Reads and writes of the file, one at a time and in the order started.
    QThreadPool m_fileQueue;
    bool m_saveAfterLoad = false;
};
