#pragma once

#include "ui/AlbumListModel.h"
#include "ui/ArtistListModel.h"
#include "ui/GenreListModel.h"
#include "ui/PlaylistListModel.h"
#include "ui/SectionedListModel.h"
#include "ui/SongListModel.h"

#include <QObject>

#include <array>

class ArtworkService;
class LibraryProvider;
class SearchProvider;
class QQmlEngine;
class QJSEngine;

// Every list the views show, as a model over the one library, player, playlist store and search.
// Each follows the signals of the lists it shows, and found artwork on the rows it concerns.
class ListModels : public QObject
{
    Q_OBJECT
    // The library's songs as displayed: sorted and filtered by genre.
    Q_PROPERTY(SongListModel *displayedSongs READ displayedSongs CONSTANT)
    Q_PROPERTY(SongListModel *queue READ queue CONSTANT)
    Q_PROPERTY(SongListModel *albumSongs READ albumSongs CONSTANT)
    Q_PROPERTY(SongListModel *artistSongs READ artistSongs CONSTANT)
    Q_PROPERTY(SongListModel *playlistSongs READ playlistSongs CONSTANT)
    Q_PROPERTY(SongListModel *searchSongs READ searchSongs CONSTANT)
    // The albums and artists under the genre filter, and all of them.
    Q_PROPERTY(AlbumListModel *albums READ albums CONSTANT)
    Q_PROPERTY(AlbumListModel *allAlbums READ allAlbums CONSTANT)
    // The opened artist's albums, for the strip of the artist view.
    Q_PROPERTY(AlbumListModel *artistAlbums READ artistAlbums CONSTANT)
    Q_PROPERTY(ArtistListModel *artists READ artists CONSTANT)
    Q_PROPERTY(ArtistListModel *allArtists READ allArtists CONSTANT)
    Q_PROPERTY(ArtistListModel *searchArtists READ searchArtists CONSTANT)
    // The found artists under "Artists", then the found songs under "Songs": rows of the kinds
    // "title", "artist" (its roles behind "artist") and "song".
    Q_PROPERTY(SectionedListModel *searchRows READ searchRows CONSTANT)
    Q_PROPERTY(GenreListModel *genres READ genres CONSTANT)
    Q_PROPERTY(PlaylistListModel *playlists READ playlists CONSTANT)

public:
    struct Holders
    {
        const LibraryProvider &library;
        const PlayerProvider &player;
        const PlaylistProvider &playlists;
        const SearchProvider &search;
        // None: rows show the artwork their songs hold, and nothing is announced as found.
        const ArtworkService *artwork = nullptr;
    };

    explicit ListModels(const Holders &holders, QObject *parent = nullptr);
    // The models `main` registered.

    SongListModel *displayedSongs() { return &m_displayedSongs; }
    SongListModel *queue() { return &m_queue; }
    SongListModel *albumSongs() { return &m_albumSongs; }
    SongListModel *artistSongs() { return &m_artistSongs; }
    SongListModel *playlistSongs() { return &m_playlistSongs; }
    SongListModel *searchSongs() { return &m_searchSongs; }
    AlbumListModel *albums() { return &m_albums; }
    AlbumListModel *allAlbums() { return &m_allAlbums; }
    AlbumListModel *artistAlbums() { return &m_artistAlbums; }
    ArtistListModel *artists() { return &m_artists; }
    ArtistListModel *allArtists() { return &m_allArtists; }
    ArtistListModel *searchArtists() { return &m_searchArtists; }
    SectionedListModel *searchRows() { return &m_searchRows; }
    GenreListModel *genres() { return &m_genres; }
    PlaylistListModel *playlists() { return &m_playlists; }

private:
    void connectLibrary(const LibraryProvider &library);
    void connectPlayer(const PlayerProvider &player);
    void refreshMarks();
    std::array<SongListModel *, 6> songModels();
    std::array<AlbumListModel *, 3> albumModels();
    std::array<ArtistListModel *, 3> artistModels();
    void connectArtwork(const ArtworkService &artwork);

    const LibraryProvider &m_library;
    // What the artist strip shows, kept between refreshes for the model's source.
    AlbumList m_shownArtistAlbums;

    SongListModel m_displayedSongs;
    SongListModel m_queue;
    SongListModel m_albumSongs;
    SongListModel m_artistSongs;
    SongListModel m_playlistSongs;
    SongListModel m_searchSongs;
    AlbumListModel m_albums;
    AlbumListModel m_allAlbums;
    AlbumListModel m_artistAlbums;
    ArtistListModel m_artists;
    ArtistListModel m_allArtists;
    ArtistListModel m_searchArtists;
    SectionedListModel m_searchRows;
    GenreListModel m_genres;
    PlaylistListModel m_playlists;
};
