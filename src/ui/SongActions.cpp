/*
 * Turns clicks on rows and on the playing bar into calls on the player and the playlists. The play
 * methods differ only in the playlist they pick; `playRow` checks and starts them all.
 */
#include "ui/SongActions.h"

#include "core/TaskGuard.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProvider.h"
#include "playlists/PlaylistProvider.h"
#include "ui/SongRecords.h"

SongActions::SongActions(const LibraryProvider &library, PlayerProvider &player, PlaylistProvider &playlists,
                         QObject *parent)
    : QObject(parent), m_library(library), m_player(player), m_playlists(playlists)
{
    // Whether the current song is liked depends on both the song and the favorites, so a change of
    // either one signals it.
    connect(&player, &PlayerProvider::currentSongChanged, this, &SongActions::currentSongLikedChanged);
    connect(&playlists, &PlaylistProvider::playlistsChanged, this, &SongActions::currentSongLikedChanged);
}


void SongActions::playLibrarySong(int row)
{
    playRow(row, m_library.libraryPlaylist());
}

void SongActions::playAlbumSong(int row)
{
    playRow(row, m_player.albumPlaylist());
}

void SongActions::playArtistSong(int row)
{
    playRow(row, m_player.artistPlaylist());
}

void SongActions::playQueueSong(int row)
{
    playRow(row, m_player.currentPlaylist());
}

void SongActions::playAll()
{
    // The list is copied, so filtering the library afterwards leaves this queue as it is. An empty
    // list is dropped by `playRow`, since row 0 is then out of range.
    auto songs = std::make_shared<SongList>(m_library.filteredSongList());
    playRow(0, std::make_shared<Playlist>(Playlist{QStringLiteral("Playing Queue"), std::move(songs), PlaylistType::playlist}));
}

void SongActions::playRow(int row, const PlaylistPtr &playlist)
{
    // A missing playlist, a negative row, or a row equal to or beyond the size is ignored without
    // a message. The playlist is tested first, as the size is read through it.
    if (playlist && row >= 0 && row < int(playlist->songList->size()))
        spawnGuarded(m_player.playFromPlaylist(row, playlist));
}

void SongActions::addToPlayNext(const QString &songPath)
{
    // The view knows only a path; when no record is found for it, nothing is queued.
    if (const SongPtr song = findSongRecord(m_library, m_playlists, m_player, songPath))
        m_player.addToPlayNext(song);
}

bool SongActions::currentSongLiked() const
{
    const SongPtr &song = m_player.currentSong();
    return song && m_playlists.favoritesInclude(*song);
}

void SongActions::toggleCurrentSongLike()
{
    if (const SongPtr &song = m_player.currentSong())
        m_playlists.toggleLike(song);
}
