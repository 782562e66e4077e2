/*
 * Builds the list models of the views and keeps them in step with the library, player, playlists
 * and search. Data is pulled: models are given functions that read a holder's current list, and a
 * refresh reads it again. Control is pushed: the constructor connects the holders' signals to the
 * models concerned. Changes inside a record, such as its platform or artwork, leave the lists as
 * they are and are announced to whole groups of models instead. The functions keep references to
 * the holders, which must therefore outlive this object.
 */
#include "ui/ListModels.h"

#include "artwork/ArtworkService.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProvider.h"
#include "playlists/PlaylistProvider.h"
#include "search/SearchProvider.h"

namespace {
const SongList &songsOf(const PlaylistPtr &playlist)
{
    // Static, because the caller gets a reference: it must stay valid after the return when there
    // is no playlist.
    static const SongList none;
    return playlist ? *playlist->songList : none;
}

SongListModel::Marks marksFrom(const ListModels::Holders &holders)
{
    // Stays empty without an artwork service, which refreshSongArtwork() takes as "leave the song
    // as it is". Otherwise it keeps the bare pointer, so the service must live as long as the
    // marks.
    ArtworkLookup lookup;
    if (const ArtworkService *artwork = holders.artwork)
        lookup = [artwork](const Song &song) { return artwork->getSongArtwork(song); };
    return {holders.player, holders.playlists, std::move(lookup)};
}
}

ListModels::ListModels(const Holders &holders, QObject *parent)
    : QObject(parent), m_library(holders.library),
      m_displayedSongs({[&library = holders.library]() -> const SongList & { return library.filteredSongList(); },
                        [&library = holders.library]() -> std::optional<QString> {
                            // The second function names the list shown. It is asked at each use
                            // rather than copied here, so a renamed or replaced library playlist
                            // is followed.
                            return library.libraryPlaylist()->name;
                        }},
                       marksFrom(holders)),
      m_queue({[&player = holders.player]() -> const SongList & { return songsOf(player.currentPlaylist()); }},
              marksFrom(holders)),
      m_albumSongs({[&player = holders.player]() -> const SongList & { return songsOf(player.albumPlaylist()); }},
                   marksFrom(holders)),
      m_artistSongs({[&player = holders.player]() -> const SongList & { return songsOf(player.artistPlaylist()); }},
                    marksFrom(holders)),
      m_playlistSongs({[&playlists = holders.playlists]() -> const SongList & {
                           return songsOf(playlists.selectedPlaylist());
                       },
                       [&playlists = holders.playlists]() -> std::optional<QString> {
                           // With no playlist selected the name is an empty text, not an absent
                           // one, and songsOf() gives an empty list to match.
                           const PlaylistPtr &shown = playlists.selectedPlaylist();
                           return shown ? shown->name : QString();
                       }},
                      marksFrom(holders)),
      m_searchSongs({[&search = holders.search]() -> const SongList & { return search.result().songs; }},
                    marksFrom(holders)),
      m_albums([&library = holders.library]() -> const AlbumList & { return library.filteredAlbums(); }),
      m_allAlbums([&library = holders.library]() -> const AlbumList & { return library.albums(); }),
      m_artistAlbums([this]() -> const AlbumList & {
          // The source hands out a reference, so the search's answer is kept in a member that
          // outlives this call. Each read searches again and overwrites the previous answer.
          m_shownArtistAlbums = m_library.searchArtistAlbums();
          return m_shownArtistAlbums;
      }),
      m_artists([&library = holders.library]() -> const ArtistList & { return library.filteredArtistList(); }),
      m_allArtists([&library = holders.library]() -> const ArtistList & { return library.artistList(); }),
      m_searchArtists([&search = holders.search]() -> const ArtistList & { return search.result().artists; }),
      m_searchRows({{tr("Artists"), QStringLiteral("artist"), &m_searchArtists, true},
                    {tr("Songs"), QStringLiteral("song"), &m_searchSongs}}),
      m_genres([&library = holders.library]() -> const QStringList & { return library.genres(); }),
      m_playlists(holders.playlists)
{
    // Connections come last, when all models exist. They use this object as context, so Qt drops
    // them when it is destroyed.
    connectLibrary(holders.library);
    connectPlayer(holders.player);
    connect(&holders.playlists, &PlaylistProvider::selectedPlaylistChanged, this, [this] { m_playlistSongs.refresh(); });
    // The selected playlist may have changed in content while staying selected, so its songs are
    // compared again too.
    connect(&holders.playlists, &PlaylistProvider::playlistsChanged, this, [this] {
        m_playlistSongs.refresh();
        refreshMarks(); // the liked songs
    });
    // The combined rows need no call of their own here: m_searchRows was built on the addresses of
    // these two models.
    connect(&holders.search, &SearchProvider::resultChanged, this, [this] {
        m_searchSongs.refresh();
        m_searchArtists.refresh();
    });
    // A record is shared between lists, so the same song can be on show in several models at once;
    // all of them are told.
    connect(&holders.playlists, &PlaylistProvider::songPlatformChanged, this, [this](const SongPtr &song) {
        for (SongListModel *songs : songModels())
            songs->announcePlatform(*song);
    });
    // The service is optional; without it no artwork news arrives and the rest works the same.
    if (holders.artwork)
        connectArtwork(*holders.artwork);
}


// Each model follows the signals of the lists it shows; each compares its rows with its source
// and announces only what changed. While a build runs, its lists are not announced, so no model
// shows them half done.
void ListModels::connectLibrary(const LibraryProvider &library)
{
    connect(&library, &LibraryProvider::displayedSongsChanged, this, [this] {
        m_displayedSongs.refresh();
        m_queue.refresh(); // the displayed list is the player's queue unless another was chosen
    });
    connect(&library, &LibraryProvider::displayedAlbumsChanged, this, [this] { m_albums.refresh(); });
    // An artist's albums are searched in the library, so new albums can change that answer even
    // when the artist stays the same.
    connect(&library, &LibraryProvider::albumsChanged, this, [this] {
        m_allAlbums.refresh();
        m_artistAlbums.refresh();
    });
    // The other trigger for the same model: the albums stand, but the artist they are searched for
    // is a different one.
    connect(&library, &LibraryProvider::selectedArtistChanged, this, [this] { m_artistAlbums.refresh(); });
    connect(&library, &LibraryProvider::displayedArtistsChanged, this, [this] { m_artists.refresh(); });
    connect(&library, &LibraryProvider::artistsChanged, this, [this] { m_allArtists.refresh(); });
    connect(&library, &LibraryProvider::genresChanged, this, [this] { m_genres.refresh(); });
}

void ListModels::connectPlayer(const PlayerProvider &player)
{
    connect(&player, &PlayerProvider::queueChanged, this, [this] {
        m_queue.refresh();
        refreshMarks(); // rows are marked only under the queue's name
    });
    // Another current song changes no list, only how rows are marked, so the marks are renewed and
    // no list is read again.
    connect(&player, &PlayerProvider::currentSongChanged, this, &ListModels::refreshMarks);
    // Playlists opened from an album or an artist are separate from the queue, so each has its own
    // signal and refreshes a single model.
    connect(&player, &PlayerProvider::albumPlaylistChanged, this, [this] { m_albumSongs.refresh(); });
    connect(&player, &PlayerProvider::artistPlaylistChanged, this, [this] { m_artistSongs.refresh(); });
}

// Goes through every song model, since the current song or a liked one may be on show in more than
// one of them.
void ListModels::refreshMarks()
{
    for (SongListModel *songs : songModels())
        songs->refreshMarks();
}

void ListModels::connectArtwork(const ArtworkService &artwork)
{
    // Songs can show their album's picture, so song rows are told as well as the album's own. The
    // lists still hold the same records, so a refresh is not what is needed here.
    connect(&artwork, &ArtworkService::albumArtworkFound, this, [this](const AlbumPtr &album) {
        for (SongListModel *songs : songModels())
            songs->announceAlbumArtwork(*album);
        for (AlbumListModel *albums : albumModels())
            albums->announceRecord(album.get());
    });
    // The same two steps for an artist's image: first the song models, then the models that list
    // artists.
    connect(&artwork, &ArtworkService::artistImageFound, this, [this](const ArtistPtr &artist) {
        for (SongListModel *songs : songModels())
            songs->announceArtistImage(*artist);
        for (ArtistListModel *artists : artistModels())
            artists->announceRecord(artist.get());
    });
}

// A new song model has to be added here, or it misses marks, platform changes and artwork. Raise
// the size in the return type with it: a slot without an initialiser is null, and the loops call
// through every slot.
std::array<SongListModel *, 6> ListModels::songModels()
{
    return {&m_displayedSongs, &m_queue, &m_albumSongs, &m_artistSongs, &m_playlistSongs, &m_searchSongs};
}

// Holds all three album lists, because one album can be among the filtered, the complete and the
// selected artist's albums at the same time.
std::array<AlbumListModel *, 3> ListModels::albumModels()
{
    return {&m_albums, &m_allAlbums, &m_artistAlbums};
}

// Includes the artists found by the search, so an image that arrives while results are open
// reaches them too.
std::array<ArtistListModel *, 3> ListModels::artistModels()
{
    return {&m_artists, &m_allArtists, &m_searchArtists};
}
