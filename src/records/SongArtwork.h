#pragma once

#include "records/Song.h"

#include <QString>

#include <functional>
#include <optional>

// Under which names a song's artwork is kept: its album's key (trimmed album name and lead artist),
// else its lead artist's image. Songs without artist text have neither.
struct SongArtworkKeys
{
    std::optional<QString> albumKey;
    std::optional<QString> leadArtist;

    static SongArtworkKeys of(const Song &song);
    // The key of an album's artwork: its name, "-", its artist text.
    static QString albumKeyOf(const QString &albumName, const QString &artistText);
};

// Answers the artwork a song has now; none when there is none.
using ArtworkLookup = std::function<std::optional<QString>(const Song &)>;

// Brings the song's `imageUrl` up to date with what `lookup` answers (in memory, for every list that
// holds the record) and returns it. An empty lookup leaves the song as it is.
std::optional<QString> refreshSongArtwork(Song &song, const ArtworkLookup &lookup);
