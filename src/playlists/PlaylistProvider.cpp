/*
 * Keeps the playlists in memory and mirrors them to a JSON file through a one-thread pool.
 * Construction starts a load, which merges the stored playlists into those made meanwhile, puts
 * the favourites first and then runs a save postponed until that point. The editing methods change
 * the lists in place, then start a save and emit a signal. A save encodes the whole list before it
 * first suspends, so the worker gets finished text and does not touch live playlists. Songs are
 * matched by path, playlists by name or by record.
 */
#include "playlists/PlaylistProvider.h"

#include "core/AppPaths.h"
#include "core/AtomicWrite.h"
#include "core/ErrorLines.h"
#include "core/TaskGuard.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QQmlEngine>
#include <QtConcurrent>

#include <algorithm>
#include <utility>

namespace {

// What the worker hands back. A missing file leaves `found` false; a file that fails to read gives
// `found` with an `error` and no playlists.
struct FileContents
{
    bool found = false;
    PlaylistList playlists;
    QString error;
};

// An unreadable file would be replaced by the next save; keep it under another name.
void setAside(const QString &path)
{
    // Milliseconds in the name keep successive set-aside files apart; QFile::rename fails on an
    // existing target rather than replace it.
    const QString asidePath =
        path + QStringLiteral(".bad-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    if (QFile::rename(path, asidePath))
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Set the unreadable playlists file aside as ") + asidePath;
    else
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Could not set the unreadable playlists file aside as ") + asidePath;
}

// Runs on the file queue. Playlists are kept only when every entry reads.
FileContents readPlaylistsFile(const QString &path)
{
    FileContents contents;
    QFile file(path);
    // No file is not an error: nothing is logged as a failure and nothing is renamed.
    if (!file.exists())
        return contents;
    contents.found = true;
    try {
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        const QByteArray text = file.readAll();
        // Closed before decoding, so that a decoding failure can rename the file; Windows refuses
        // to rename a file that is held open.
        file.close();
        contents.playlists = decodePlaylists(text);
    } catch (const std::exception &error) {
        contents.playlists.clear();
        contents.error = QString::fromUtf8(error.what());
        // Done on the queue before the load resumes. Saves asked for meanwhile are postponed, so
        // the bad file is out of the way before a new one is written.
        setAside(path);
    }
    return contents;
}

// Runs on the file queue; gives the failure's text, or nothing.
QString writePlaylistsFile(const QString &path, const QByteArray &text)
{
    try {
        atomicWrite(path, text);
        return {};
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

// Gives each playlist a song list of its own, since the editing methods dereference `songList`
// unchecked. The caller adds the result to the stored playlists.
PlaylistPtr emptyPlaylist(const QString &name)
{
    return std::make_shared<Playlist>(Playlist{name, std::make_shared<SongList>(), PlaylistType::playlist});
}

// Names tell playlists apart: a playlist named like one in the list joins it, which keeps its
// record and place and takes the songs it lacks. Returns whether it joined one.
bool addMerged(PlaylistList &playlists, const PlaylistPtr &playlist)
{
    const auto same = std::find_if(playlists.begin(), playlists.end(),
                                   [&playlist](const PlaylistPtr &each) { return each->name == playlist->name; });
    if (same == playlists.end()) {
        playlists.push_back(playlist);
        return false;
    }
    // Added songs go to the end: a listed "Road" with songs a, b joined by a "Road" with b, c
    // becomes a, b, c.
    SongList &songs = *(*same)->songList;
    for (const SongPtr &song : *playlist->songList)
        if (findByPath(songs, song->path) == songs.end())
            songs.push_back(song);
    return true;
}
}


PlaylistProvider::PlaylistProvider(QObject *parent) : QObject(parent)
{
    // One thread is what makes file jobs run in the order queued; with more, an older save could
    // finish after a newer one.
    m_fileQueue.setMaxThreadCount(1);
    // A QCoro task runs at once up to its first suspension, so `m_isLoading` is already true when
    // the constructor returns.
    spawnGuarded(loadPlaylists());
}

PlaylistProvider::~PlaylistProvider()
{
    // Queued writes carry their own path and text, so they can finish here without the playlists.
    m_fileQueue.waitForDone();
}

QString PlaylistProvider::getPlaylistsPath() const
{
    return AppPaths::applicationSupport() + QStringLiteral("/playlists.json");
}

QCoro::Task<> PlaylistProvider::loadPlaylists()
{
    // Set before the first suspension, so that an edit made during the read postpones its save.
    m_isLoading = true;
    Q_EMIT isLoadingChanged();
    if (!m_playlistsPath)
        m_playlistsPath = getPlaylistsPath();
    const QString path = *m_playlistsPath;
    auto reading = QtConcurrent::run(&m_fileQueue, readPlaylistsFile, path);
    FileContents contents = co_await reading;

    if (!contents.found)
        qDebug().noquote() << QStringLiteral("No playlists file found at ") + path;
    else if (!contents.error.isEmpty())
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Failed to load playlists: ") + contents.error;

    // Playlists made while the file was read come first and keep their records (a view may show
    // one); a stored one of the same name joins it, as does a name the file holds twice. Else the
    // file would keep two lists of one name, "My Favorites" among them.
    bool joined = false;
    // `|=` does not short-circuit, so every stored playlist is merged even after one has joined. A
    // join means memory now differs from the file, hence the save.
    for (const PlaylistPtr &playlist : contents.playlists)
        joined |= addMerged(m_playlists, playlist);
    if (joined)
        m_saveAfterLoad = true;

    const auto stored = std::find_if(m_playlists.begin(), m_playlists.end(),
                                     [](const PlaylistPtr &playlist) { return playlist->name == favoritesName; });
    if (stored == m_playlists.end()) {
        m_favorites = emptyPlaylist(favoritesName);
        m_playlists.push_back(m_favorites);
    } else {
        // Taken before the rotation, after which `stored` refers to another playlist: A, B,
        // Favorites, C becomes Favorites, A, B, C, and the iterator then points at B.
        m_favorites = *stored;
        std::rotate(m_playlists.begin(), stored, stored + 1);
    }
    // Cleared before the signals and the save: favoritesInclude answers false while loading, and
    // savePlaylists would merely postpone itself again.
    m_isLoading = false;
    // A new favourites list is not saved yet, but the list models only learn of it from here.
    Q_EMIT playlistsChanged();
    Q_EMIT isLoadingChanged();
    if (std::exchange(m_saveAfterLoad, false))
        startSave();
}

QCoro::Task<> PlaylistProvider::savePlaylists()
{
    if (m_isLoading) {
        m_saveAfterLoad = true;
        co_return;
    }
    // Encoded before the await, as a snapshot: edits made while the file is written do not reach
    // this text but start saves of their own.
    Json document = Json::array();
    for (const auto &playlist : m_playlists)
        document.push_back(playlist->toJson());
    const QByteArray text = JsonFields::dump(document);
    if (!m_playlistsPath)
        m_playlistsPath = getPlaylistsPath();

    auto writing = QtConcurrent::run(&m_fileQueue, writePlaylistsFile, *m_playlistsPath, text);
    const QString error = co_await writing;
    // A failed save is logged and the lists stay as they are; as each save writes all playlists,
    // the next one includes these changes.
    if (!error.isEmpty())
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Failed to save playlists: ") + error;
}

// By the time this returns the text is encoded and queued, or the save is postponed, so callers
// must finish their change before calling it.
void PlaylistProvider::startSave()
{
    spawnGuarded(savePlaylists());
}

// Names are compared trimmed and case-sensitively: " Road " is refused when "Road" exists, while
// "road" is accepted. A refusal saves and signals nothing.
bool PlaylistProvider::newPlaylist(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (std::any_of(m_playlists.cbegin(), m_playlists.cend(),
                    [&trimmed](const PlaylistPtr &playlist) { return playlist->name == trimmed; }))
        return false;
    m_playlists.push_back(emptyPlaylist(trimmed));
    Q_EMIT playlistsChanged();
    startSave();
    return true;
}

void PlaylistProvider::addSongtoPlaylist(const QString &playlistName, const SongPtr &song)
{
    const auto target = std::find_if(m_playlists.cbegin(), m_playlists.cend(),
                                     [&playlistName](const PlaylistPtr &playlist) { return playlist->name == playlistName; });
    if (target == m_playlists.cend()) {
        qDebug().noquote() << QStringLiteral("No playlist named ") + playlistName;
        return;
    }
    SongList &songs = *(*target)->songList;
    if (findByPath(songs, song->path) != songs.end())
        return;
    songs.push_back(song);
    startSave();
    Q_EMIT playlistsChanged();
}

void PlaylistProvider::removeSongFromPlaylist(const Song &song, const PlaylistPtr &playlist)
{
    SongList &songs = *playlist->songList;
    const auto found = findByPath(songs, song.path);
    // `song` may be the very record erased here, as when removeSongAt calls, so it must not be
    // read after this.
    if (found != songs.end())
        songs.erase(found);
    startSave();
    Q_EMIT playlistsChanged();
}

void PlaylistProvider::moveSong(int oldIndex, int newIndex)
{
    if (!m_selectedPlaylist)
        return;
    SongList &songs = *m_selectedPlaylist->songList;
    const int count = int(songs.size());
    // `newIndex` may equal the count, which means the end of the list; `oldIndex` must name a
    // song.
    if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex > count) {
        qDebug().noquote() << QStringLiteral("Ignored a move from %1 to %2 in a playlist of %3 songs")
                                  .arg(oldIndex)
                                  .arg(newIndex)
                                  .arg(count);
        return;
    }
    SongPtr moved = songs[size_t(oldIndex)];
    songs.erase(songs.begin() + oldIndex);
    // Taking the song out shifts later positions down by one. In a, b, c, d a move from 0 to 3
    // inserts at 2 and gives b, c, a, d; a move from 3 to 1 needs no correction and gives a, d, b,
    // c.
    songs.insert(songs.begin() + (oldIndex < newIndex ? newIndex - 1 : newIndex), std::move(moved));
    startSave();
    Q_EMIT playlistsChanged();
}

void PlaylistProvider::removePlaylist(const PlaylistPtr &playlist)
{
    std::erase(m_playlists, playlist);
    // Likes must keep reaching the file, so a removed favourites list is replaced by a new one.
    if (playlist == m_favorites) {
        m_favorites = emptyPlaylist(favoritesName);
        m_playlists.insert(m_playlists.begin(), m_favorites);
    }
    startSave();
    Q_EMIT playlistsChanged();
}

void PlaylistProvider::toggleLike(const SongPtr &song)
{
    // There is no favourites list until the first load ends, so a like made before then is
    // ignored.
    if (!m_favorites)
        return;
    SongList &songs = *m_favorites->songList;
    const auto found = findByPath(songs, song->path);
    if (found != songs.end())
        songs.erase(found);
    else
        songs.push_back(song);
    startSave();
    Q_EMIT playlistsChanged();
}

void PlaylistProvider::setSongPlatform(const SongPtr &song, const QString &platform)
{
    // Changes the shared record itself, so each list holding this pointer sees it. The save
    // carries the change to the file only if a stored playlist holds this record.
    song->platform = platform;
    startSave();
    Q_EMIT songPlatformChanged(song);
}

bool PlaylistProvider::isStored(const PlaylistPtr &playlist) const
{
    return std::find(m_playlists.cbegin(), m_playlists.cend(), playlist) != m_playlists.cend();
}

bool PlaylistProvider::favoritesInclude(const Song &song) const
{
    if (m_isLoading || !m_favorites)
        return false;
    return findByPath(*m_favorites->songList, song.path) != m_favorites->songList->end();
}

void PlaylistProvider::showPlaylist(const PlaylistPtr &playlist)
{
    // Set before the signals, so that their handlers read the new selection. Showing another
    // playlist while one is shown signals just the selection.
    m_selectedPlaylist = playlist;
    Q_EMIT selectedPlaylistChanged();
    if (!std::exchange(m_showingPlaylist, true))
        Q_EMIT showingPlaylistChanged();
}

// The selection stays, so moveSong and removeSongAt still act on the hidden playlist.
void PlaylistProvider::hidePlaylist()
{
    if (std::exchange(m_showingPlaylist, false))
        Q_EMIT showingPlaylistChanged();
}

void PlaylistProvider::showPlaylistAt(int row)
{
    // The sign is checked before the cast, which would turn -1 into a huge index.
    if (row >= 0 && row < int(m_playlists.size()))
        showPlaylist(m_playlists[size_t(row)]);
}

void PlaylistProvider::removePlaylistAt(int row)
{
    if (row >= 0 && row < int(m_playlists.size()))
        removePlaylist(m_playlists[size_t(row)]);
}

void PlaylistProvider::removeSongAt(int row)
{
    if (m_selectedPlaylist && row >= 0 && row < int(m_selectedPlaylist->songList->size()))
        removeSongFromPlaylist(*(*m_selectedPlaylist->songList)[size_t(row)], m_selectedPlaylist);
}
