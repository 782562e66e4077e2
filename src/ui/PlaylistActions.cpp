/*
 * Builds the add-to-playlist menu, carries out its choice and starts playback from the shown
 * playlist. Songs come in as paths and are resolved to shared records through songAt(), while
 * playlists are addressed by name. The "New Playlist" choice takes two calls:
 * chooseAddToPlaylist() answers true, and addToFirstPlaylist() is called after the dialog.
 */
#include "ui/PlaylistActions.h"

#include "core/AppPaths.h"
#include "core/TaskGuard.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProvider.h"
#include "playlists/PlaylistProvider.h"
#include "ui/SongRecords.h"

namespace {
QVariantMap entry(const QString &text, const QVariant &value)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("value"), value}};
}
}

PlaylistActions::PlaylistActions(const LibraryProvider &library, PlayerProvider &player, PlaylistProvider &playlists,
                                 QObject *parent)
    : QObject(parent), m_library(library), m_player(player), m_playlists(playlists)
{
}


QVariantList PlaylistActions::addToPlaylistEntries() const
{
    QVariantList entries;
    for (const auto &playlist : m_playlists.playlists())
        if (playlist->name != PlaylistProvider::favoritesName)
            entries.append(entry(playlist->name, playlist->name));
    // Reached also when "My Favorites" is the only playlist, since the loop leaves it out. With
    // any other playlist present, this entry does not appear.
    if (entries.isEmpty())
        entries.append(entry(QStringLiteral("New Playlist"), QVariant()));
    return entries;
}

bool PlaylistActions::chooseAddToPlaylist(const QVariant &value, const QString &songPath)
{
    // Both tests are needed: a default QVariant is invalid, while a null coming from JavaScript
    // can arrive as a valid variant that holds null.
    if (!value.isValid() || value.isNull())
        return true;
    // A path without a record adds nothing, yet the answer is still false, so the view opens no
    // dialog for it.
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

bool PlaylistActions::tryToPlay(int row)
{
    const PlaylistPtr shown = m_playlists.selectedPlaylist();
    // With three songs, rows 0 to 2 pass; -1 and 3 answer false and start nothing.
    if (!shown || row < 0 || row >= int(shown->songList->size()))
        return false;
    const SongPtr song = (*shown->songList)[size_t(row)];
    const QString here = AppPaths::hostPlatformName();
    bool fromOtherDevice = false;
    // Only a song with a missing or empty platform that is also found by path is marked, and it
    // then counts as local.
    if (song->platform.value_or(QString()).isEmpty() && findByPath(m_library.filteredSongList(), song->path) != m_library.filteredSongList().cend()) {
        m_playlists.setSongPlatform(song, here);
    } else {
        // An absent platform differs from any name, so an unmarked song that was not found by path
        // also answers true.
        fromOtherDevice = song->platform != here;
    }
    // Playback is started but not awaited; the answer says nothing about whether it succeeded.
    spawnGuarded(m_player.playFromPlaylist(row, shown));
    return fromOtherDevice;
}

SongPtr PlaylistActions::songAt(const QString &path) const
{
    return findSongRecord(m_library, m_playlists, m_player, path);
}
