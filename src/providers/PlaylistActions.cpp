/*
 * Carries out what a view asks of the playlists: it offers playlist names to add to, adds a song
 * given by its path, and starts a row of the selected playlist. songAt turns a path into a record,
 * which the playlist store then adds. Entries made by addToPlaylistEntries come back through
 * chooseAddToPlaylist, so the two must agree on what a null value means.
 */
#include "providers/PlaylistActions.h"

#include "app/QmlInstance.h"
#include "app/TaskGuard.h"
#include "core/AppPaths.h"
#include "interfaces/PlayerProvider.h"
#include "providers/LibraryProvider.h"
#include "providers/PlaylistProvider.h"

#include <QDebug>

namespace {
QVariantMap entry(const QString &text, const QVariant &value)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("value"), value}};
}

SongPtr findIn(const SongList &songs, const QString &path)
{
    const auto found = findByPath(songs, path);
    return found != songs.cend() ? *found : SongPtr();
}
}

PlaylistActions::PlaylistActions(const LibraryProvider &library, PlayerProvider &player, PlaylistProvider &playlists,
                                 QObject *parent)
    : QObject(parent), m_library(library), m_player(player), m_playlists(playlists)
{
}

PlaylistActions *PlaylistActions::create(QQmlEngine *, QJSEngine *)
{
    return QmlInstance<PlaylistActions>::create();
}

QVariantList PlaylistActions::addToPlaylistEntries() const
{
    QVariantList entries;
    for (const auto &playlist : m_playlists.playlists())
        if (playlist->name != PlaylistProvider::favoritesName)
            entries.append(entry(playlist->name, playlist->name));
    // With no playlist besides the favourites, the one entry left has a null value, which
    // chooseAddToPlaylist answers with true.
    if (entries.isEmpty())
        entries.append(entry(QStringLiteral("New Playlist"), QVariant()));
    return entries;
}

// True means that no playlist was chosen and nothing was added. A chosen name gives false, even
// when no song has the path.
bool PlaylistActions::chooseAddToPlaylist(const QVariant &value, const QString &songPath)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (const SongPtr song = songAt(songPath))
        m_playlists.addSongtoPlaylist(value.toString(), song);
    return false;
}

void PlaylistActions::addToFirstPlaylist(const QString &songPath)
{
    const SongPtr song = songAt(songPath);
    if (!song)
        return;
    for (const auto &playlist : m_playlists.playlists()) {
        if (playlist->name != PlaylistProvider::favoritesName) {
            m_playlists.addSongtoPlaylist(playlist->name, song);
            return;
        }
    }
}

// Returns whether the song belongs to another platform; playback is requested either way. A row
// outside the list gives false and plays nothing.
bool PlaylistActions::tryToPlay(int row)
{
    const PlaylistPtr shown = m_playlists.selectedPlaylist();
    if (!shown || row < 0 || row >= int(shown->songList->size()))
        return false;
    const SongPtr song = (*shown->songList)[size_t(row)];
    const QString here = AppPaths::hostPlatformName();
    bool fromOtherDevice = false;
    // A song without a platform that the displayed library also holds counts as local, so its
    // record is stamped and the playlists are saved. The search covers the filtered list only: a
    // song hidden by the filter stays unstamped, and an unset platform compares unequal to `here`.
    if (song->platform.value_or(QString()).isEmpty() && findIn(m_library.filteredSongList(), song->path)) {
        song->platform = here;
        spawnGuarded(m_playlists.savePlaylists());
    } else {
        fromOtherDevice = song->platform != here;
    }
    spawnGuarded(m_player.playFromPlaylist(row, shown));
    return fromOtherDevice;
}

// The library's record wins over the selected playlist's, and the playing song comes last, so a
// song gone from the library is still found while shown or playing.
SongPtr PlaylistActions::songAt(const QString &path) const
{
    if (SongPtr song = findIn(m_library.allSongList(), path))
        return song;
    if (const PlaylistPtr shown = m_playlists.selectedPlaylist())
        if (SongPtr song = findIn(*shown->songList, path))
            return song;
    if (const SongPtr &current = m_player.currentSong(); current && current->path == path)
        return current;
    qDebug().noquote() << QStringLiteral("No song at ") + path;
    return {};
}
