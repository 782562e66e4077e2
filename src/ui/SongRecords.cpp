/*
 * Finds the shared record for a path, trying the whole library, then the selected playlist, then
 * the current song. The first match wins, so a library record is preferred over another record
 * with the same path.
 */
#include "ui/SongRecords.h"

#include "library/LibraryProvider.h"
#include "playback/PlayerProvider.h"
#include "playlists/PlaylistProvider.h"

#include <QDebug>

namespace {
SongPtr findIn(const SongList &songs, const QString &path)
{
    const auto found = findByPath(songs, path);
    return found != songs.cend() ? *found : SongPtr();
}
}

SongPtr findSongRecord(const LibraryProvider &library, const PlaylistProvider &playlists, const PlayerProvider &player,
                       const QString &path)
{
    if (SongPtr song = findIn(library.allSongList(), path))
        return song;
    if (const PlaylistPtr &shown = playlists.selectedPlaylist())
        if (SongPtr song = findIn(*shown->songList, path))
            return song;
    // Reached for a playing song that neither list holds.
    if (const SongPtr &current = player.currentSong(); current && current->path == path)
        return current;
    qDebug().noquote() << QStringLiteral("No song at ") + path;
    return {};
}
