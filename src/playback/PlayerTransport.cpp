/*
 * Keeps the queue, the current song and the play mode, and turns them into scripts for the page.
 * Next, Previous, search and playFromPlaylist pick a song and hand its path to playWithPath, which
 * prepares the page's audio, levels the song, sends the script and waits out a short pause. While
 * m_isBusy is set, steps, seeks and playFromPlaylist are dropped. A wait can outlast the player,
 * so waitOwnedBy and _levelFor report false once it is gone, and the coroutine then ends without
 * touching a member. _initializeTransport has to run first, because the queue methods dereference
 * m_currentPlaylist.
 */
#include "playback/PlayerProviderWindows.h"

#include "core/ErrorLines.h"
#include "core/Preferences.h"
#include "core/TaskGuard.h"
#include "playback/PlayerScripts.h"
#include "playback/WebView.h"

#include <QDebug>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace {
// addToPlayNext recognises the player's own queue by this name, together with the list type and
// the check for stored playlists.
const QString kPlayingQueue = QStringLiteral("Playing Queue");

// Position of the very record in the list, or -1.
int positionOf(const SongList &songs, const SongPtr &song)
{
    // Compares the pointers, not the paths: another record of the same file is not found. If the
    // record is listed twice, the first position counts.
    const auto found = std::find(songs.cbegin(), songs.cend(), song);
    return found == songs.cend() ? -1 : int(found - songs.cbegin());
}

// Resumes its coroutine when the timer is gone: after it fired, or with the owner that held it.
struct TimerGone
{
    QTimer *timer;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        // A timer is destroyed once, whether by its own deleteLater or by its owner, so the
        // coroutine is resumed exactly once.
        QObject::connect(timer, &QObject::destroyed, [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept {}
};

// Waits on a timer owned by `owner`. False when the owner went away first: the caller then ends
// without touching it, and its frames are freed rather than left waiting for good.
QCoro::Task<bool> waitOwnedBy(QObject *owner, std::chrono::milliseconds duration)
{
    // A QObject clears its QPointers before it deletes its children. When the owner's destruction
    // takes the timer along, this is therefore already null as the coroutine resumes.
    const QPointer<QObject> alive(owner);
    auto *timer = new QTimer(owner);
    timer->setSingleShot(true);
    // The timeout only schedules the deletion; it is the timer's destruction that ends the wait
    // below.
    QObject::connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(duration);
    co_await TimerGone{timer};
    co_return !alive.isNull();
}

// Fire-and-forget sends keep their script alive in their own frame.
QCoro::Task<> sendGuarded(PlayerProviderWindows *player, QString script)
{
    auto sending = player->_execScript(script);
    co_await sending;
}
}

// Gives the player its first queue, the library's own list rather than a copy, so later sorts and
// filters of that list change the queue too.
void PlayerProviderWindows::_initializeTransport()
{
    m_currentPlaylist = m_libraryPlaylist;
    m_playMode = m_preferences.playMode();
    connect(this, &PlayerProviderWindows::songEnded, this, &PlayerProviderWindows::_onSongEnded);
}

QCoro::Task<> PlayerProviderWindows::playWithPath(QString path)
{
    if (path.isEmpty())
        co_return;
    // The path chooses the song only when none is current. Otherwise the caller has set
    // m_currentSong already, and it must belong to `path`, since its own path is what gets stored
    // as the last one played.
    if (!m_currentSong) {
        const SongList &songs = *m_currentPlaylist->songList;
        const auto found = findByPath(songs, path);
        if (found != songs.cend())
            m_currentSong = *found;
    }
    if (!m_currentSong)
        co_return;
    startPage();
    if (!m_isWebViewReady)
        co_return;

    try {
        m_isLoading = true;
        // The flag falls only after the script has succeeded, so a failed initialisation is tried
        // again at the next start. togglePlay reads the same flag to tell whether the page can
        // resume.
        if (m_needsAudioInit) {
            auto initializing = m_webView->executeScript(PlayerScripts::initAudioContext);
            co_await initializing;
            m_needsAudioInit = false;
        }
        // Becomes -1 when the song is not in the queue; addToPlayNext then appends at the end.
        m_currentIndex = positionOf(*m_currentPlaylist->songList, m_currentSong);
        auto leveling = _levelFor(path);
        // False means that the player is gone, so not even the flags below may be reset.
        if (!co_await leveling)
            co_return;
        const QString script = PlayerScripts::playWithPath(_trackUrl(path));
        auto playing = m_webView->executeScript(script);
        co_await playing;
        announceChanges();
        if (m_currentSong) // cleared meanwhile by clearState
            m_preferences.setLastSongPath(m_currentSong->path);
        // m_isLoading stays set through this pause, 300 ms by default, and PositionPoll shows 0
        // for as long.
        auto pausing = waitOwnedBy(this, m_timing.pauseAfterStart);
        if (!co_await pausing)
            co_return;
    } catch (const std::exception &error) {
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Error in playWithPath (WebView): ") + QString::fromUtf8(error.what());
    }
    // Reached after a caught failure as well, so a script that fails does not leave the player
    // loading or busy.
    m_isLoading = false;
    m_isBusy = false;
}

void PlayerProviderWindows::_startSong(const SongPtr &song)
{
    // playWithPath takes the path by value, so its frame owns a copy while it is suspended. `song`
    // must not be null.
    spawnGuarded(playWithPath(song->path));
}

// Makes `playlist` the queue and starts its song at `index`. A null list, an index outside 0 to
// size - 1 or a busy player leaves everything unchanged.
QCoro::Task<> PlayerProviderWindows::playFromPlaylist(int index, PlaylistPtr playlist)
{
    if (m_isBusy || !playlist || index < 0 || index >= int(playlist->songList->size()))
        co_return;
    m_isBusy = true;
    if (playlist != m_currentPlaylist)
        m_currentPlaylist = playlist;
    const QPointer<PlayerProviderWindows> alive(this);
    try {
        // Has to follow the change of queue, because shuffle draws its order over
        // m_currentPlaylist.
        if (m_playMode == PlayMode::shuffle)
            shuffle(index);
        m_currentSong = (*playlist->songList)[size_t(index)];
        m_currentIndex = index;
        auto starting = playWithPath(m_currentSong->path);
        co_await starting;
    } catch (...) {
        m_isBusy = false;
        throw;
    }
    if (alive) // the start may end with the player's destruction
        m_isBusy = false;
}

// Draws a new random order of all queue positions and leaves m_shufflePosition as it was. An
// `indexFirst` other than 0 is moved to the front if the queue has it; 0 leaves the order as
// drawn.
void PlayerProviderWindows::shuffle(int indexFirst)
{
    std::vector<int> order(m_currentPlaylist->songList->size());
    std::iota(order.begin(), order.end(), 0);
    QRandomGenerator *random = QRandomGenerator::global();
    // Swaps each place, from the last down, with a random one at or before it: bounded(last) gives
    // 0 to last - 1.
    for (size_t last = order.size(); last > 1; --last)
        std::swap(order[last - 1], order[random->bounded(quint32(last))]);
    if (indexFirst != 0) {
        const auto first = std::find(order.begin(), order.end(), indexFirst);
        // Only the part up to the found entry turns, so the others keep their sequence: 3 1 0 2
        // with 2 as first becomes 2 3 1 0.
        if (first != order.end())
            std::rotate(order.begin(), first, first + 1);
    }
    m_shuffleOrder = std::move(order);
}

void PlayerProviderWindows::_startAtShufflePosition()
{
    const SongList &songs = *m_currentPlaylist->songList;
    int position = m_shuffleOrder[size_t(m_shufflePosition)];
    // An order drawn for 10 songs may hold position 8 while a filter has left only 3 songs; the
    // walk then restarts at the front of a new order.
    if (position < 0 || position >= int(songs.size())) {
        // The queue shrank under the order (a genre filter on the playing library list).
        shuffle();
        m_shufflePosition = 0;
        position = m_shuffleOrder.front();
    }
    m_currentSong = songs[size_t(position)];
    m_currentIndex = positionOf(songs, m_currentSong);
    _startSong(m_currentSong);
}

// `index` must lie inside the queue; playNext and playPrevious work it out from the index that
// _beginStep has just refreshed.
void PlayerProviderWindows::_startAt(int index)
{
    m_currentIndex = index;
    m_currentSong = (*m_currentPlaylist->songList)[size_t(index)];
    _startSong(m_currentSong);
}

int PlayerProviderWindows::currentIndex() const
{
    // The library's list is the queue itself: a sort or a genre filter moves the current song.
    const int found = m_currentSong ? positionOf(*m_currentPlaylist->songList, m_currentSong) : -1;
    // A current song that is not in the queue keeps the last index known, which may lie beyond the
    // end of a shortened queue.
    return found >= 0 ? found : m_currentIndex;
}

bool PlayerProviderWindows::_beginStep()
{
    const SongList &songs = *m_currentPlaylist->songList;
    if (m_isBusy || songs.empty())
        return false;
    // With no song chosen, the step counts from the first one in the queue.
    if (!m_currentSong)
        m_currentSong = songs.front();
    m_currentIndex = currentIndex();
    m_isBusy = true;
    return true;
}

// Moves one song on. At the end of the queue only repeat-all wraps round, and at the end of a
// shuffle order nothing new starts. Repeat-one is not looked at here, so a press of Next still
// leaves the song.
void PlayerProviderWindows::playNext()
{
    if (!_beginStep())
        return;
    const int count = int(m_currentPlaylist->songList->size());
    if (m_playMode == PlayMode::shuffle) {
        if (m_shufflePosition < int(m_shuffleOrder.size()) - 1) {
            ++m_shufflePosition;
            _startAtShufflePosition();
        } else {
            announceChanges();
        }
    } else if (m_currentIndex < count - 1) {
        _startAt(m_currentIndex + 1);
    } else if (m_playMode == PlayMode::repeatAll) {
        _startAt(0);
        announceChanges();
    }
    m_isBusy = false;
}

void PlayerProviderWindows::playPrevious()
{
    if (!_beginStep())
        return;
    const int count = int(m_currentPlaylist->songList->size());
    if (m_playMode == PlayMode::shuffle) {
        if (m_shufflePosition < 1) {
            announceChanges();
        } else {
            --m_shufflePosition;
            _startAtShufflePosition();
        }
    } else if (m_currentIndex < 1) {
        announceChanges();
    } else {
        // The queue may have shrunk below the old position.
        _startAt(std::min(m_currentIndex, count) - 1);
    }
    m_isBusy = false;
}

// Repeat-one is handled here because playNext would move on to the following song.
void PlayerProviderWindows::_onSongEnded()
{
    if (m_currentSong && m_playMode == PlayMode::repeatOne)
        _startSong(m_currentSong);
    else
        playNext();
}

QCoro::Task<> PlayerProviderWindows::togglePlay()
{
    startPage();
    if (!m_isWebViewReady)
        co_return;
    // m_isPlaying follows the page's own messages, so neither branch sets it here.
    if (m_isPlaying) {
        auto pausing = m_webView->executeScript(PlayerScripts::pause);
        co_await pausing;
    } else if (m_currentSong) {
        if (m_needsAudioInit) {
            // Nothing has played in this run: the page has no track to resume yet.
            if (m_playMode == PlayMode::shuffle)
                shuffle();
            _startSong(m_currentSong);
        } else {
            auto resuming = m_webView->executeScript(PlayerScripts::play);
            co_await resuming;
        }
    } else if (const PlaylistPtr queue = m_currentPlaylist; !queue->songList->empty()) {
        // With nothing chosen yet, a random song of the queue starts, whatever the play mode.
        const int position = int(QRandomGenerator::global()->bounded(quint32(queue->songList->size())));
        m_currentIndex = position;
        m_currentSong = (*queue->songList)[size_t(position)];
        auto playing = playFromPlaylist(position, queue);
        co_await playing;
        // The player may have been destroyed during the start, so nothing of it is touched after
        // this await.
        co_return;
    }
    announceChanges();
}

void PlayerProviderWindows::addToPlayNext(SongPtr song)
{
    if (!song)
        return;
    // Only a queue of the player's own may grow: the library's list, album and artist lists and
    // stored playlists are copied first, so they never gain the song.
    const bool ownQueue = m_currentPlaylist->name == kPlayingQueue && m_currentPlaylist->type == PlaylistType::playlist &&
                          !m_isStoredPlaylist(m_currentPlaylist);
    // The new list holds the same song records, so positionOf still finds the current song in it.
    if (!ownQueue)
        m_currentPlaylist = std::make_shared<Playlist>(
            Playlist{kPlayingQueue, std::make_shared<SongList>(*m_currentPlaylist->songList), PlaylistType::playlist});

    SongList &songs = *m_currentPlaylist->songList;
    const int count = int(songs.size());
    if (count == 0) {
        songs.push_back(std::move(song));
    } else {
        // With index 2 in a queue of 5 the song goes in at 3. An index outside the queue, such as
        // -1, puts it at the end.
        const int at = m_currentIndex >= 0 && m_currentIndex < count ? m_currentIndex + 1 : count;
        songs.insert(songs.begin() + at, std::move(song));
        if (m_playMode == PlayMode::shuffle) {
            // The insertion shifts the later positions and adds one, so the old order no longer
            // fits. The walk then resumes from the current song's place in the new order, or from
            // 0 if it is not there.
            shuffle();
            const auto current = std::find(m_shuffleOrder.cbegin(), m_shuffleOrder.cend(), m_currentIndex);
            m_shufflePosition = current == m_shuffleOrder.cend() ? 0 : int(current - m_shuffleOrder.cbegin());
        }
    }
    announceChanges();
}

void PlayerProviderWindows::playFromSearch(SongPtr song)
{
    if (!song)
        return;
    m_currentSong = song;
    // Search results play within the library's list, whichever queue was in use before. The index
    // is left to playWithPath, which looks it up.
    m_currentPlaylist = m_libraryPlaylist;
    m_preferences.setLastSongTime(0);
    _startSong(song);
}

void PlayerProviderWindows::setPlayMode(PlayModeNs::PlayMode mode)
{
    m_playMode = mode;
    m_preferences.setPlayMode(mode);
    // Sent for every mode, so that leaving repeat-one turns the page's loop off again.
    spawnGuarded(sendGuarded(this, PlayerScripts::loop(mode == PlayMode::repeatOne)));
    if (mode == PlayMode::shuffle) {
        shuffle();
        // playNext advances before it starts, so -1 makes it begin with entry 0 of the new order.
        // Choosing shuffle therefore changes the song at once, unless the player is busy or the
        // queue is empty.
        m_shufflePosition = -1;
        playNext();
    }
    announceChanges();
}

// Takes the busy flag, which _seek gives back after the guard time; until then further seeks and
// steps are dropped.
void PlayerProviderWindows::seekPosition(int seconds)
{
    if (m_isBusy || !m_currentSong)
        return;
    m_isBusy = true;
    spawnGuarded(_seek(seconds));
}

QCoro::Task<> PlayerProviderWindows::_seek(int seconds)
{
    const QString script = PlayerScripts::seek(seconds);
    auto seeking = _execScript(script);
    co_await seeking;
    Q_EMIT seeked(seconds);
    // _execScript swallows failures, so the flag is released even if the seek did not work. With
    // `this` as context the timer does not fire once the player is gone.
    QTimer::singleShot(m_timing.seekGuard, this, [this] { m_isBusy = false; });
}

QCoro::Task<> PlayerProviderWindows::setCurrentSongSource()
{
    // Without a server URL there is nothing to point the page at; the guarded path skips it too.
    if (!m_currentSong || m_serverUrl.isEmpty())
        co_return;
    // Built before the wait, since clearState may reset m_currentSong while the tags are being
    // read.
    const QString script = PlayerScripts::setSource(_trackUrl(m_currentSong->path));
    auto leveling = _levelFor(m_currentSong->path);
    if (!co_await leveling)
        co_return;
    auto sending = _execScript(script);
    co_await sending;
}

// Restores the song and its index without loading anything into the page. Without a stored path,
// or with one that is not in the queue, nothing changes.
void PlayerProviderWindows::loadLastPlayedSong()
{
    const std::optional<QString> path = m_preferences.lastSongPath();
    if (!path)
        return;
    const SongList &songs = *m_currentPlaylist->songList;
    const auto found = findByPath(songs, *path);
    if (found == songs.cend())
        return;
    m_currentSong = *found;
    m_currentIndex = int(found - songs.cbegin());
    // The playing bar shows it at once: nothing else need follow the start-up load to redraw it.
    announceChanges();
}

// Fits the current song to a newly read library. One whose path has gone gives way to the first
// displayed song, or to none if that list is empty.
void PlayerProviderWindows::rebindCurrentSong(const SongList &allSongs, bool loadIntoPage)
{
    const auto inLibrary = [&allSongs](const QString &path) -> SongPtr {
        const auto found = findByPath(allSongs, path);
        return found != allSongs.cend() ? *found : SongPtr();
    };
    if (m_currentSong && !inLibrary(m_currentSong->path))
        m_currentSong.reset();
    const SongList &displayed = *m_libraryPlaylist->songList;
    if (!displayed.empty() && !m_currentSong)
        m_currentSong = displayed.front();
    if (m_currentSong) {
        // Takes the library's record of the same path, because positionOf compares pointers and
        // would not find an older record in the lists.
        if (SongPtr same = inLibrary(m_currentSong->path))
            m_currentSong = std::move(same);
    }
    if (loadIntoPage && m_currentSong)
        spawnGuarded(setCurrentSongSource());
}

void PlayerProviderWindows::playOpenedAlbum(const PlaylistPtr &songs)
{
    m_albumPlaylist = songs;
    // A busy player refuses the start, but the album list above is replaced all the same.
    spawnGuarded(playFromPlaylist(0, songs));
}

void PlayerProviderWindows::clearState()
{
    spawnGuarded(sendGuarded(this, PlayerScripts::pause));
    m_currentPlaylist = m_libraryPlaylist;
    m_currentSong.reset();
    m_currentIndex = 0;
}

// Compares the list's name and the song's path, not the records, so a file listed twice is
// selected in both rows.
bool PlayerProviderWindows::isSongSelected(const QString &playlistName, int index) const
{
    const SongList &songs = *m_currentPlaylist->songList;
    return m_currentPlaylist->name == playlistName && m_currentSong && index >= 0 && index < int(songs.size()) &&
           songs[size_t(index)]->path == m_currentSong->path;
}
