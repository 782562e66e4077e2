#pragma once

#include "core/LevelingMode.h"
#include "core/PlayMode.h"
#include "records/Playlist.h"
#include "records/SongArtwork.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

// The player every view and the library talk to. Its single instance is a PlayerProviderWindows.
class PlayerProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap currentSong READ currentSongFields NOTIFY currentSongChanged)
    // What names the current song to the actions on it; empty without one.
    Q_PROPERTY(QString currentSongPath READ currentSongPath NOTIFY currentSongChanged)
    // The current song's artwork, brought up to date as it is read; empty without one.
    Q_PROPERTY(QString currentSongArtwork READ currentSongArtwork NOTIFY currentSongArtworkChanged)
    Q_PROPERTY(QString currentPlaylistName READ currentPlaylistName NOTIFY queueChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int playMode READ playModePosition NOTIFY playModeChanged)
    Q_PROPERTY(bool hasCurrentSong READ hasCurrentSong NOTIFY currentSongChanged)
    Q_PROPERTY(bool isWebViewReady READ isWebViewReady NOTIFY isWebViewReadyChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(int frequencyIndex READ frequencyIndex NOTIFY frequencyChanged)
    // The reference frequency in force, as the app bar and the frequency button read it: "639 Hz".
    Q_PROPERTY(QString frequencyText READ frequencyText NOTIFY frequencyChanged)
    // Every frequency a track can be retuned to, as the picker lists them: "174 Hz" first.
    Q_PROPERTY(QStringList frequencyTexts READ frequencyTexts CONSTANT)
    // The volume slider's position, 0 (muted) to 100; the sound follows it on a curve.
    Q_PROPERTY(int volume READ volume NOTIFY volumeChanged)
    // The leveling mode's position: 0 off, 1 by track, 2 by album.
    Q_PROPERTY(int levelingMode READ levelingModePosition NOTIFY levelingModeChanged)

public:
    // The player `main` registered.

    // The library's folders: the audio server admits files under these only.
    virtual void setLibraryFolders(const QStringList &folders) = 0;
    // Files outside the folders that the audio server admits too, by their real paths, for this
    // run and until the next call; nothing beside them.
    virtual void setOpenedFiles(const QStringList &realPaths) = 0;
    // Tells the user's stored playlists from the queues the player may change itself.
    using StoredPlaylistCheck = std::function<bool(const PlaylistPtr &)>;
    virtual void setStoredPlaylistCheck(StoredPlaylistCheck isStored) = 0;
    // Stops playback (the page gets "stopAll()").
    Q_INVOKABLE virtual void stop() = 0;
    // Makes the player page and starts loading it; a later call does nothing. Whatever needs the
    // page starts it too, so a start deferred past the first screen only delays, never drops.
    virtual void startPage() = 0;
    virtual bool isWebViewInitialized() const = 0;
    Q_INVOKABLE virtual void disposeWebView() = 0;

    // --- Player page ---

    // Scripts are sent only once the page's view is ready; it never goes back in a run.
    virtual bool isWebViewReady() const = 0;
    // As the page last reported: "running" and "suspended".
    virtual bool isPlaying() const = 0;
    // A track is being started.
    virtual bool isLoading() const = 0;
    virtual int frequencyIndex() const = 0;
    QString frequencyText() const;
    static QStringList frequencyTexts();
    // Sends the speed of frequency `index` (0 to 10), then stores and notifies the index.
    virtual QCoro::Task<> setPitch(int index) = 0;
    // The page's answer to "position()" in seconds; none when it cannot be asked or gives no number.
    virtual QCoro::Task<std::optional<double>> pagePosition() = 0;
    // The position stored for the last song, in whole seconds: where a new progress bar starts.
    virtual qint64 storedPosition() const = 0;

    virtual int volume() const = 0;
    // Stores `volume` (held to 0 to 100) and sends the page its level.
    Q_INVOKABLE virtual void setVolume(int volume) = 0;
    // Mutes, or brings back the volume heard before the mute (full volume when there was none).
    Q_INVOKABLE virtual void toggleMute() = 0;
    virtual LevelingMode levelingMode() const = 0;
    // Stores the mode at `position` (an unknown one is ignored) and sends the page its level.
    Q_INVOKABLE virtual void setLevelingMode(int position) = 0;
    int levelingModePosition() const { return int(levelingMode()); }

    // What the views call: the coroutines above and below, started through the error guard.
    Q_INVOKABLE void selectFrequency(int index);
    Q_INVOKABLE void playOrPause();

    // --- Queue and transport ---

    // The song that plays or would play; none until one is chosen or restored.
    virtual const SongPtr &currentSong() const = 0;
    // Makes `song` the current song without starting it.
    virtual void setCurrentSong(SongPtr song) = 0;
    // The queue: the playlist object itself, never a copy.
    virtual const PlaylistPtr &currentPlaylist() const = 0;
    // Position of the current song in the queue, found by identity; -1 when it is not there.
    virtual int currentIndex() const = 0;
    virtual PlayMode playMode() const = 0;
    virtual bool isBusy() const = 0;
    // The songs of the album and the artist opened last.
    virtual const PlaylistPtr &albumPlaylist() const = 0;
    virtual void setAlbumPlaylist(PlaylistPtr playlist) = 0;
    virtual const PlaylistPtr &artistPlaylist() const = 0;
    virtual void setArtistPlaylist(PlaylistPtr playlist) = 0;

    // Plays the song at `index` of `playlist`, which becomes the queue.
    virtual QCoro::Task<> playFromPlaylist(int index, PlaylistPtr playlist) = 0;
    // Sends the play script for `path`; completes after the 300 ms that follow each start.
    virtual QCoro::Task<> playWithPath(QString path) = 0;
    Q_INVOKABLE virtual void playNext() = 0;
    Q_INVOKABLE virtual void playPrevious() = 0;
    virtual QCoro::Task<> togglePlay() = 0;
    // A new random order of the queue's positions, `indexFirst` moved to the front when not 0.
    virtual void shuffle(int indexFirst = 0) = 0;
    virtual void addToPlayNext(SongPtr song) = 0;
    virtual void playFromSearch(SongPtr song) = 0;
    Q_INVOKABLE virtual void setPlayMode(PlayModeNs::PlayMode mode) = 0;
    Q_INVOKABLE virtual void seekPosition(int seconds) = 0;
    virtual QCoro::Task<> setCurrentSongSource() = 0;
    virtual void loadLastPlayedSong() = 0;
    // After a build replaced the songs: the current song is dropped when its file is gone, else
    // becomes the record of the same path in `allSongs`; the first displayed song when there is none.
    virtual void rebindCurrentSong(const SongList &allSongs, bool loadIntoPage) = 0;
    // The opened album's songs become the album list and play from the first.
    virtual void playOpenedAlbum(const PlaylistPtr &songs) = 0;
    Q_INVOKABLE virtual void clearState() = 0;
    Q_INVOKABLE virtual bool isSongSelected(const QString &playlistName, int index) const = 0;

    QVariantMap currentSongFields() const;
    QString currentSongPath() const { return currentSong() ? currentSong()->path : QString(); }
    QString currentSongArtwork() const;
    void setArtworkLookup(ArtworkLookup lookup) { m_artworkLookup = std::move(lookup); }
    // Some artwork was found: notifies when it changes the current song's.
    void onArtworkFound();
    bool hasCurrentSong() const { return bool(currentSong()); }
    QString currentPlaylistName() const;
    int playModePosition() const { return int(playMode()); }

Q_SIGNALS:
    // The current song itself (its path and whether there is one); its artwork follows it.
    void currentSongChanged();
    void currentSongArtworkChanged();
    // The queue object or its songs.
    void queueChanged();
    void currentIndexChanged();
    void playModeChanged();
    void isWebViewReadyChanged();
    void isPlayingChanged();
    void isLoadingChanged();
    void frequencyChanged();
    void volumeChanged();
    void levelingModeChanged();
    void albumPlaylistChanged();
    void artistPlaylistChanged();
    // The page was sent to `seconds` in the current song.
    void seeked(int seconds);

protected:
    using QObject::QObject;
    // Announces each property that differs from when it was last announced: called where the
    // player's state settles, so that one step announces its changes once.
    void announceChanges();

private:
    // What the views were last told; a new player has told them nothing.
    struct Announced
    {
        SongPtr song;
        PlaylistPtr queue;
        size_t queueSize = 0;
        int index = -1;
        PlayMode playMode = PlayMode::normal;
        bool webViewReady = false;
        bool playing = false;
        bool loading = false;
        int frequencyIndex = -1;
        int volume = -1;
        LevelingMode levelingMode = LevelingMode::off;
        PlaylistPtr albumPlaylist;
        PlaylistPtr artistPlaylist;
    };

    ArtworkLookup m_artworkLookup;
    Announced m_announced;
};
