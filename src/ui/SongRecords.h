#pragma once

#include "records/Song.h"

class LibraryProvider;
class PlayerProvider;
class PlaylistProvider;

// The record views mean by a song's path: the library's, else the shown playlist's, else the
// player's current song; none (logged) when no list holds it.
SongPtr findSongRecord(const LibraryProvider &library, const PlaylistProvider &playlists, const PlayerProvider &player,
                       const QString &path);
