#pragma once

#include "models/Song.h"

#include <QObject>
#include <QString>

namespace PlaylistTypeNs {
Q_NAMESPACE
// Where a playlist came from, in stored order; stored by name.
enum class PlaylistType { all, playlist, album, artist };
Q_ENUM_NS(PlaylistType)
}
using PlaylistTypeNs::PlaylistType;

// A named list of shared song records: the library's displayed list, album and artist lists, the
// "Playing Queue" and the user's playlists. `songList` is shared too, so the library playlist can
// hold the very list object that the library displays.
struct Playlist
{
    QString name;
    SongListPtr songList = std::make_shared<SongList>();
    PlaylistType type = PlaylistType::playlist;
};

using PlaylistPtr = std::shared_ptr<Playlist>;
