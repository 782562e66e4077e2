#pragma once

#include "playback/PlayerProvider.h"
#include "playback/PlayerTiming.h"
#include "playback/ReplayGain.h"
#include "playback/VolumeCurve.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>

#include <optional>

#include <memory>

class AudioFileServer;
class Preferences;
class WebView;

// The player: audio server, player page bridge, queue and transport.
class PlayerProviderWindows : public PlayerProvider
{
    Q_OBJECT
    friend class PlayerTestPeer; // tests put the page's state where a case starts

public:
    // Starts the audio server and the page in `webView` without waiting for them. `libraryPlaylist`
    // is the library's displayed list, the queue whenever nothing else was chosen.
    PlayerProviderWindows(Preferences &preferences, std::unique_ptr<WebView> webView, PlaylistPtr libraryPlaylist,
                          PlayerTiming timing = {}, QObject *parent = nullptr);
    ~PlayerProviderWindows() override;

    void stop() override;
    void startPage() override;
    bool isWebViewInitialized() const override;
    void disposeWebView() override;

    // --- Audio server and player page bridge (PlayerProviderWindows.cpp) ---

    // The page runs in this view. Scripts whose result or failure matters (the direct path) are
    // run on it by the caller: `co_await webView().executeScript(...)`.
    WebView &webView() const { return *m_webView; }
    // Only then are scripts sent; never goes back to false in a run.
    bool isWebViewReady() const override { return m_isWebViewReady; }
    // Set only by the page's messages.
    bool isPlaying() const override { return m_isPlaying; }
    bool isLoading() const override { return m_isLoading; }
    int frequencyIndex() const override { return m_frequencyIndex; }
    qint64 storedPosition() const override;
    const AudioFileServer &audioServer() const { return *m_server; }
    // "http://127.0.0.1:" + port + "/" + the run's secret; empty until the page is set up.
    const QString &serverUrl() const { return m_serverUrl; }
    QCoro::Task<std::optional<double>> pagePosition() override;

    // Sends the speed of frequency `index` (0 to 10), then stores and notifies the index.
    QCoro::Task<> setPitch(int index) override;
    // The guarded path: nothing when the view is not ready; every failure swallowed.
    QCoro::Task<> _execScript(const QString &script);
    // The URL the page fetches `path` from. Throws std::runtime_error while there is no server URL.
    QString _trackUrl(const QString &path) const;

    // --- Volume and leveling (PlayerLevel.cpp) ---

    int volume() const override { return m_volume; }
    void setVolume(int volume) override;
    void toggleMute() override;
    LevelingMode levelingMode() const override { return m_levelingMode; }
    void setLevelingMode(int position) override;

    // --- Queue and transport (PlayerTransport.cpp) ---

    const SongPtr &currentSong() const override { return m_currentSong; }
    void setCurrentSong(SongPtr song) override
    {
        m_currentSong = std::move(song);
        announceChanges();
    }
    const PlaylistPtr &currentPlaylist() const override { return m_currentPlaylist; }
    int currentIndex() const override;
    PlayMode playMode() const override { return m_playMode; }
    bool isBusy() const override { return m_isBusy; }
    const PlaylistPtr &albumPlaylist() const override { return m_albumPlaylist; }
    void setAlbumPlaylist(PlaylistPtr playlist) override
    {
        m_albumPlaylist = std::move(playlist);
        announceChanges();
    }
    const PlaylistPtr &artistPlaylist() const override { return m_artistPlaylist; }
    void setArtistPlaylist(PlaylistPtr playlist) override
    {
        m_artistPlaylist = std::move(playlist);
        announceChanges();
    }
    // The order of queue positions that shuffle mode walks, and where it stands (-1 before the first).
    const std::vector<int> &shuffleOrder() const { return m_shuffleOrder; }
    int shufflePosition() const { return m_shufflePosition; }

    QCoro::Task<> playFromPlaylist(int index, PlaylistPtr playlist) override;
    QCoro::Task<> playWithPath(QString path) override;
    void playNext() override;
    void playPrevious() override;
    QCoro::Task<> togglePlay() override;
    void shuffle(int indexFirst = 0) override;
    void addToPlayNext(SongPtr song) override;
    void playFromSearch(SongPtr song) override;
    void setPlayMode(PlayModeNs::PlayMode mode) override;
    void seekPosition(int seconds) override;
    QCoro::Task<> setCurrentSongSource() override;
    void loadLastPlayedSong() override;
    void rebindCurrentSong(const SongList &allSongs, bool loadIntoPage) override;
    void playOpenedAlbum(const PlaylistPtr &songs) override;
    void setLibraryFolders(const QStringList &folders) override;
    void setOpenedFiles(const QStringList &realPaths) override;
    void setStoredPlaylistCheck(StoredPlaylistCheck isStored) override { m_isStoredPlaylist = std::move(isStored); }
    void clearState() override;
    bool isSongSelected(const QString &playlistName, int index) const override;

Q_SIGNALS:
    // The page reported the natural end of the current track.
    void songEnded();

private:
    // --- private: bridge ---

    QCoro::Task<> _initializeServerAndWebView();
    std::unique_ptr<AudioFileServer> _serveAudioFile();
    void _onPageMessage(const QJsonValue &message);
    QCoro::Task<> _stop();

    // --- private: level ---

    // With leveling on, reads the ReplayGain tags of `path` on a worker, then sends the page its
    // level. False when the player went away meanwhile.
    QCoro::Task<bool> _levelFor(QString path);
    // The volume's factor times the leveling's, for the song whose tags were read last.
    double _outputGain() const;
    QCoro::Task<> _sendLevel();

    // --- private: transport ---

    void _initializeTransport();
    void _onSongEnded();
    // Starts `song` without waiting for the start to finish.
    void _startSong(const SongPtr &song);
    // Starts the song at `shufflePosition` of the order; a fresh order when the queue has shrunk
    // under the old one.
    void _startAtShufflePosition();
    void _startAt(int index);
    // The common start of Next and Previous: false when busy or the queue is empty.
    bool _beginStep();
    QCoro::Task<> _seek(int seconds);

    Preferences &m_preferences;
    const std::unique_ptr<WebView> m_webView;
    bool m_pageStarted = false;
    bool m_isWebViewReady = false;
    bool m_needsAudioInit = true;
    bool m_isPlaying = false;
    bool m_isLoading = false;
    int m_frequencyIndex;
    int m_volume;
    int m_volumeBeforeMute = VolumeCurve::maximum;
    LevelingMode m_levelingMode;
    QString m_levelPath; // the song the page holds
    std::optional<ReplayGain> m_replayGain; // its tags; none until read
    std::unique_ptr<AudioFileServer> m_server;
    QString m_serverUrl;
    const PlayerTiming m_timing;
    const PlaylistPtr m_libraryPlaylist;
    StoredPlaylistCheck m_isStoredPlaylist = [](const PlaylistPtr &) { return false; };
    PlaylistPtr m_currentPlaylist;
    SongPtr m_currentSong;
    int m_currentIndex = 0;
    PlayMode m_playMode = PlayMode::normal;
    std::vector<int> m_shuffleOrder{0};
    int m_shufflePosition = 0;
    PlaylistPtr m_albumPlaylist;
    PlaylistPtr m_artistPlaylist;
    bool m_isBusy = false;
};
