#pragma once

#include "records/Playlist.h"

#include <QCoroTask>
#include <QObject>
#include <QThreadPool>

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
    Q_PROPERTY(bool showingPlaylist READ showingPlaylist NOTIFY showingPlaylistChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString selectedPlaylistName READ selectedPlaylistName NOTIFY selectedPlaylistChanged)

public:
    // The name of the favourites list.
    static inline const QString favoritesName = QStringLiteral("My Favorites");

    // The store `main` registered.

    // Starts loading the playlists file. No default constructor: QML would make an instance of its
    // own instead of taking the registered one.
    explicit PlaylistProvider(QObject *parent);
    // Waits for the file work already started.
    ~PlaylistProvider() override;

    // "My Favorites" first after loading, then the others in stored order.
    const PlaylistList &playlists() const { return m_playlists; }
    const PlaylistPtr &selectedPlaylist() const { return m_selectedPlaylist; }
    QString selectedPlaylistName() const { return m_selectedPlaylist ? m_selectedPlaylist->name : QString(); }
    bool showingPlaylist() const { return m_showingPlaylist; }
    const PlaylistPtr &favorites() const { return m_favorites; }
    bool isLoading() const { return m_isLoading; }
    // The file in use: set by the first load or save.
    const std::optional<QString> &playlistsPath() const { return m_playlistsPath; }

    QCoro::Task<> loadPlaylists();
    QString getPlaylistsPath() const;
    // Writes the playlists as they are now. Saves run one after another, so the file ends holding
    // the last one started. A save asked for while loading waits for the load, or it would drop
    // the playlists still being read.
    QCoro::Task<> savePlaylists();

    Q_INVOKABLE bool newPlaylist(const QString &name);
    void addSongtoPlaylist(const QString &playlistName, const SongPtr &song);
    void removeSongFromPlaylist(const Song &song, const PlaylistPtr &playlist);
    // Moves a song of `selectedPlaylist`; `newIndex` counts positions before the song is taken out.
    Q_INVOKABLE void moveSong(int oldIndex, int newIndex);
    void removePlaylist(const PlaylistPtr &playlist);
    void toggleLike(const SongPtr &song);
    // Records the platform a stored song was made on and saves the playlists.
    void setSongPlatform(const SongPtr &song, const QString &platform);
    bool favoritesInclude(const Song &song) const;
    // The playlist is one of the stored ones (the record itself, not a copy).
    bool isStored(const PlaylistPtr &playlist) const;
    void showPlaylist(const PlaylistPtr &playlist);
    Q_INVOKABLE void hidePlaylist();

    // What the views call, naming playlists by their row in `playlists` and songs by their row in
    // the shown playlist.
    Q_INVOKABLE void showPlaylistAt(int row);
    Q_INVOKABLE void removePlaylistAt(int row);
    Q_INVOKABLE void removeSongAt(int row);

Q_SIGNALS:
    // The stored playlists or the songs of any of them (the favourites included).
    void playlistsChanged();
    void selectedPlaylistChanged();
    void showingPlaylistChanged();
    void isLoadingChanged();
    // A field of this record changed in place: the lists that show it announce its row.
    void songPlatformChanged(const SongPtr &song);

private:
    void startSave();

    // Reads and writes of the file, one at a time and in the order started.
    QThreadPool m_fileQueue;
    bool m_saveAfterLoad = false;
    PlaylistList m_playlists;
    PlaylistPtr m_selectedPlaylist;
    bool m_showingPlaylist = false;
    PlaylistPtr m_favorites;
    bool m_isLoading = false;
    std::optional<QString> m_playlistsPath;
};
