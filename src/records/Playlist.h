#pragma once

#include "records/Song.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace PlaylistTypeNs {
Q_NAMESPACE
// Where a playlist came from, in stored order; stored by name.
enum class PlaylistType { all, playlist, album, artist };
Q_ENUM_NS(PlaylistType)
}
using PlaylistTypeNs::PlaylistType;

QString playlistTypeName(PlaylistType type);

// A named list of shared song records: the library's displayed list, album and artist lists, the
// "Playing Queue" and the user's playlists. `songList` is shared too, so the library playlist can
// hold the very list object that the library displays.
struct Playlist
{
    QString name;
    SongListPtr songList = std::make_shared<SongList>();
    PlaylistType type = PlaylistType::playlist;

    // {"name", "songList", "type"} in this order, the type by its name.
    Json toJson() const;
    // Throws JsonFormatError; an unknown or missing "type" reads as `playlist`.
    static Playlist fromJson(const Json &value);
};

using PlaylistPtr = std::shared_ptr<Playlist>;

// The playlists file: a JSON array of playlists. Throws JsonFormatError unless every entry reads.
std::vector<PlaylistPtr> decodePlaylists(const QByteArray &json);
