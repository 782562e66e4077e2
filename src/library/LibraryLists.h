#pragma once

#include "library/DerivedLists.h"
#include "records/Album.h"
#include "records/Artist.h"
#include "records/Json.h"
#include "records/Playlist.h"
#include "records/Song.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

// The library's songs and the lists views show of them: the albums, artists and genres the songs
// name, and the displayed songs, artists and albums under the genre filter, in the chosen order.
// The sorts and the filter announce their change; the steps a load or build takes do not, since
// it announces once when the lists are whole.
class LibraryLists : public QObject
{
    Q_OBJECT

public:
    enum class ArtistsSorted { ascending, descending };
    Q_ENUM(ArtistsSorted)

    explicit LibraryLists(QObject *parent = nullptr);

    const SongList &songs() const { return m_songs; }
    // The library under the genre filter, in the current order.
    const SongList &displayedSongs() const { return *m_displayedSongs; }
    // "LibraryPlaylist": the player's default queue, whose song list is `displayedSongs` itself.
    const PlaylistPtr &libraryPlaylist() const { return m_libraryPlaylist; }
    // While a load or build runs, not yet those of its songs.
    const AlbumList &albums() const { return m_derived.albums; }
    const ArtistList &artists() const { return m_derived.artists; }
    const QStringList &genres() const { return m_derived.genres; }
    const ArtistList &displayedArtists() const { return m_displayedArtists; }
    const AlbumList &displayedAlbums() const { return m_displayedAlbums; }
    bool genreFilterActive() const { return m_genreFilterActive; }
    const std::optional<QString> &selectedGenre() const { return m_selectedGenre; }

    // --- What views ask for; each announces its change ---

    // The distinct genres, sorted.
    void getGenres();
    // Orders the library too, though no view shows its order.
    void sortTrackNameAscending();
    void sortTrackNameDescending();
    void sortDurationAscending();
    void sortDurationDescending();
    void sortArtists(ArtistsSorted sort = ArtistsSorted::ascending);
    // "All" shows every song; any other text the songs of exactly that genre.
    void filterByGenre(const QString &genre);

    // --- Steps of a load or build, without announcements ---

    // `songs` in this order in place of the library's, unfiltered, with the lists they imply and
    // every album displayed.
    void replaceSongs(SongList songs);
    // A load's songs and lists as they were formed on a worker, unfiltered and all displayed.
    void takeFormed(SongList songs, DerivedLists lists);
    // Empties the songs, albums and artists and lifts the filter; the genres stay.
    void clear();
    // Appends to the library and to the displayed songs.
    void appendSong(const SongPtr &song);
    // Appends the album (both texts trimmed) unless one with equal name and artist is there.
    void addAlbum(const QString &albumName, const QString &artistNames);
    // Appends each comma-separated artist not there yet.
    void addArtistsOf(const std::optional<QString> &artistNames);
    // Puts `song` in place of the first song with its path, in both song lists.
    void replaceSong(const SongPtr &song);
    // Drops the songs whose paths are not in `paths`.
    void keepOnly(const QSet<QString> &paths);
    // Albums, artists and genres from the songs; the displayed songs and artists follow, under
    // the filter. Leaves the displayed albums empty for filterAlbumsByGenre.
    void rebuildDerivedLists();
    // The order a load or build shows: songs by title, artists by name, every artist displayed,
    // each genre once.
    void orderForDisplay();
    // The albums of the displayed songs, in the order of `albums`.
    void filterAlbumsByGenre();
    // Every song displayed, in the library's order; the filter's state stays.
    void clearFilter();

    // The library JSON form of the legacy file.
    Json toJson() const;
    // Appends what it reads; throws JsonFormatError on the first malformed member (what was
    // appended before stays).
    void appendJson(const Json &library);

Q_SIGNALS:
    void displayedSongsChanged();
    void genresChanged();
    void genreFilterActiveChanged();
    void artistsChanged();
    void displayedArtistsChanged();
    void displayedAlbumsChanged();

private:
    void orderTrackNameAscending();
    void orderArtists(ArtistsSorted sort);
    void filterArtistsByGenre();

    SongList m_songs;
    // `m_libraryPlaylist` holds this very object: change its contents, never the pointer.
    const SongListPtr m_displayedSongs = std::make_shared<SongList>();
    const PlaylistPtr m_libraryPlaylist =
        std::make_shared<Playlist>(Playlist{QStringLiteral("LibraryPlaylist"), m_displayedSongs, PlaylistType::all});
    DerivedLists m_derived;
    ArtistList m_displayedArtists;
    AlbumList m_displayedAlbums;
    bool m_genreFilterActive = false;
    std::optional<QString> m_selectedGenre;
};
