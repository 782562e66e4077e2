#pragma once

#include "library/RecordIndex.h"
#include "records/Album.h"
#include "records/Artist.h"
#include "records/Song.h"

#include <QStringList>

#include <optional>

// The albums, artists and genres a list of songs names. A plain value, so that a worker can build
// it for the start-up load and hand it to the library in one move.
struct DerivedLists
{
    // How often `genres` holds a genre: once for each song of it, or once.
    enum class GenreEntries { perSong, distinct };

    // Albums (name and first artist) and artists in the order the songs first name them; the
    // genres sorted.
    static DerivedLists of(const SongList &songs, GenreEntries entries = GenreEntries::perSong);
    // The genres the songs name, each once, sorted.
    static QStringList distinctGenresOf(const SongList &songs);
    // The key of the song's album (both texts trimmed, as albums are formed); none without an
    // album name.
    static std::optional<AlbumKey> albumKeyOf(const Song &song);

    // Appends the album (both texts trimmed) unless one with equal name and artist is there.
    void addAlbum(const QString &albumName, const QString &artistNames);
    // Appends the artist unless one with an equal name is there.
    void addArtist(const QString &name);

    AlbumList albums;
    AlbumIndex albumIndex;
    ArtistList artists;
    ArtistIndex artistIndex;
    QStringList genres;
};
