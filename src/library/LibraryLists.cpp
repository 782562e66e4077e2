/*
 * Keeps the library's songs, works out the albums, artists and genres they name, and maintains a
 * displayed version of songs, artists and albums beside them. Data flows one way: the library's
 * songs give the displayed songs, and under a genre filter the displayed songs decide which
 * artists and albums are shown, so the songs have to be settled first. The lists hold shared
 * pointers, so filtering and sorting move pointers and leave the song objects alone. Reading JSON
 * fills the library's own lists; the displayed ones follow in later steps.
 */
#include "library/LibraryLists.h"

#include "library/LibraryOrder.h"
#include "records/ArtistText.h"

#include <QSet>

#include <algorithm>

namespace {
const QString kAllGenres = QStringLiteral("All");

// Reorders `songs` as they appear in `order`, when every one of them is there once: cheaper than a
// second sort of a displayed list that is the library or part of it.
bool takeOrderOf(SongList &songs, const SongList &order)
{
    // Songs are compared by object, not by path or text: two separate objects for one file count
    // as different songs here.
    QSet<const Song *> members;
    members.reserve(qsizetype(songs.size()));
    for (const auto &song : songs)
        members.insert(song.get());
    // A song listed twice collapses in the set: [A, A] gives 1 member for 2 entries, so the caller
    // has to sort instead.
    if (size_t(members.size()) != songs.size())
        return false;
    SongList ordered;
    ordered.reserve(songs.size());
    for (const auto &song : order)
        if (members.contains(song.get()))
            ordered.push_back(song);
    // Shorter means a song is missing from `order`, longer means `order` holds one twice. Until
    // this check has passed `songs` is untouched, so the caller can still sort it after a false.
    if (ordered.size() != songs.size())
        return false;
    songs = std::move(ordered);
    return true;
}

// The match is exact, including case, and a song without a genre never matches. `target` is
// emptied first, so it must not be the same list as `songs`.
void keepGenre(SongList &target, const SongList &songs, const QString &genre)
{
    target.clear();
    for (const auto &song : songs)
        if (song->genre == genre)
            target.push_back(song);
}

// When no song has the path the list stays as it is; nothing is appended.
void replaceFirstWithPath(SongList &songs, const SongPtr &song)
{
    const auto found = findByPath(songs, song->path);
    if (found != songs.end())
        *found = song;
}

// The result refers into `library`, which must outlive its use.
const Json &requireArray(const Json &library, const char *key)
{
    const auto found = library.find(key);
    if (found == library.end() || !found->is_array())
        throw JsonFormatError(std::string("\"") + key + "\" must be an array");
    return *found;
}
}

LibraryLists::LibraryLists(QObject *parent)
    : QObject(parent)
{
}

void LibraryLists::getGenres()
{
    // Taken from the whole library, not from the displayed songs, so an active filter doesn't
    // shorten the list of genres to choose from.
    m_derived.genres = DerivedLists::distinctGenresOf(m_songs);
    Q_EMIT genresChanged();
}

// The library's own order changes too, but no view shows it: only the displayed songs announce.
void LibraryLists::sortTrackNameAscending()
{
    orderTrackNameAscending();
    Q_EMIT displayedSongsChanged();
}

void LibraryLists::sortTrackNameDescending()
{
    LibraryOrder::byTitle(*m_displayedSongs, true);
    Q_EMIT displayedSongsChanged();
}

void LibraryLists::sortDurationAscending()
{
    LibraryOrder::byDuration(*m_displayedSongs, false);
    Q_EMIT displayedSongsChanged();
}

void LibraryLists::sortDurationDescending()
{
    LibraryOrder::byDuration(*m_displayedSongs, true);
    Q_EMIT displayedSongsChanged();
}

void LibraryLists::sortArtists(ArtistsSorted sort)
{
    orderArtists(sort);
    Q_EMIT artistsChanged();
    Q_EMIT displayedArtistsChanged();
}

void LibraryLists::filterByGenre(const QString &genre)
{
    // Remembered so that the flag's signal is sent only when the flag flips: going from one genre
    // to another leaves it true and sends nothing, going back to "All" does send it.
    const bool wasActive = m_genreFilterActive;
    if (genre == kAllGenres) {
        clearFilter();
        m_selectedGenre.reset();
        m_genreFilterActive = false;
    } else {
        keepGenre(*m_displayedSongs, m_songs, genre);
        m_selectedGenre = genre;
        m_genreFilterActive = true;
    }
    // Both steps read the displayed songs, and the artists also the selected genre, so they must
    // come after the branch above has set them.
    filterArtistsByGenre();
    filterAlbumsByGenre();
    Q_EMIT displayedSongsChanged();
    Q_EMIT displayedArtistsChanged();
    Q_EMIT displayedAlbumsChanged();
    if (m_genreFilterActive != wasActive)
        Q_EMIT genreFilterActiveChanged();
}

void LibraryLists::replaceSongs(SongList songs)
{
    // The filter is lifted before the rebuild, because rebuildDerivedLists reads this state to
    // choose which songs to display. It also leaves the displayed albums empty, hence the last
    // step.
    m_genreFilterActive = false;
    m_selectedGenre.reset();
    m_songs = std::move(songs);
    rebuildDerivedLists();
    filterAlbumsByGenre();
}

void LibraryLists::takeFormed(SongList songs, DerivedLists lists)
{
    m_songs = std::move(songs);
    m_derived = std::move(lists);
    *m_displayedSongs = m_songs;
    m_displayedArtists = m_derived.artists;
    m_displayedAlbums = m_derived.albums;
}

void LibraryLists::clear()
{
    m_songs.clear();
    m_displayedSongs->clear();
    m_derived.artists.clear();
    m_displayedArtists.clear();
    m_derived.albums.clear();
    m_displayedAlbums.clear();
    m_genreFilterActive = false;
}

void LibraryLists::appendSong(const SongPtr &song)
{
    m_songs.push_back(song);
    m_displayedSongs->push_back(song);
}

void LibraryLists::addAlbum(const QString &albumName, const QString &artistNames)
{
    m_derived.addAlbum(albumName, artistNames);
}

void LibraryLists::addArtistsOf(const std::optional<QString> &artistNames)
{
    if (!artistNames)
        return;
    // Blank parts are skipped: "A, ,B" adds A and B only.
    for (const QString &part : artistNames->split(u','))
        if (!part.trimmed().isEmpty())
            m_derived.addArtist(part);
}

// Both lists hold their own pointer to the song, so replacing it in one would leave the other with
// the old object. Albums, artists and genres are not recomputed here.
void LibraryLists::replaceSong(const SongPtr &song)
{
    replaceFirstWithPath(m_songs, song);
    replaceFirstWithPath(*m_displayedSongs, song);
}

// Albums and artists that only the dropped songs named stay until rebuildDerivedLists runs.
void LibraryLists::keepOnly(const QSet<QString> &paths)
{
    const auto missing = [&paths](const SongPtr &song) { return !paths.contains(song->path); };
    std::erase_if(m_songs, missing);
    std::erase_if(*m_displayedSongs, missing);
}

void LibraryLists::rebuildDerivedLists()
{
    m_derived = DerivedLists::of(m_songs);
    m_displayedAlbums.clear();
    if (m_genreFilterActive && m_selectedGenre && *m_selectedGenre != kAllGenres)
        keepGenre(*m_displayedSongs, m_songs, *m_selectedGenre);
    else
        *m_displayedSongs = m_songs;
    m_displayedArtists = m_derived.artists;
}

void LibraryLists::orderForDisplay()
{
    orderTrackNameAscending();
    orderArtists(ArtistsSorted::ascending);
    // Drops any genre restriction of the artists until the next filter change.
    m_displayedArtists = m_derived.artists;
    m_derived.genres = DerivedLists::distinctGenresOf(m_songs);
}

void LibraryLists::orderTrackNameAscending()
{
    // The library is sorted first because the displayed songs then borrow its order. Songs with
    // equal titles therefore follow the library's order; when the displayed songs can't be matched
    // to it, they are sorted on their own and ties keep their displayed order.
    LibraryOrder::byTitle(m_songs, false);
    if (!takeOrderOf(*m_displayedSongs, m_songs))
        LibraryOrder::byTitle(*m_displayedSongs, false);
}

// Both lists are sorted so that they agree: filterArtistsByGenre refills the displayed artists by
// walking the library's, and the chosen order survives a change of filter.
void LibraryLists::orderArtists(ArtistsSorted sort)
{
    const bool descending = sort == ArtistsSorted::descending;
    LibraryOrder::byName(m_derived.artists, descending);
    LibraryOrder::byName(m_displayedArtists, descending);
}

void LibraryLists::clearFilter()
{
    *m_displayedSongs = m_songs;
}

void LibraryLists::filterArtistsByGenre()
{
    if (!m_selectedGenre || *m_selectedGenre == kAllGenres) {
        m_displayedArtists = m_derived.artists;
        return;
    }
    // An artist stays when any displayed song names it, also beside other artists.
    QSet<QString> named;
    for (const auto &song : *m_displayedSongs)
        ArtistText(*song).forEachPart([&named](const QString &part) { named.insert(part); });
    // Walking the library's artists, rather than the collected names, keeps their order and reuses
    // the same artist objects. The names must match exactly.
    m_displayedArtists.clear();
    for (const auto &artist : m_derived.artists)
        if (named.contains(artist->name))
            m_displayedArtists.push_back(artist);
}

void LibraryLists::filterAlbumsByGenre()
{
    // Marks albums through the index instead of collecting every song's key: one lookup per song
    // in a table of albums. The key is trimmed as albums are formed, or an album whose tag carries
    // a blank at either end would never be displayed.
    std::vector<bool> shown(m_derived.albums.size());
    for (const auto &song : *m_displayedSongs) {
        const std::optional<AlbumKey> key = DerivedLists::albumKeyOf(*song);
        if (!key)
            continue;
        // The flags are kept by position in the album list. A song whose album isn't in the index
        // marks nothing.
        const size_t position = m_derived.albumIndex.find(m_derived.albums, *key);
        if (position != AlbumIndex::npos)
            shown[position] = true;
    }
    m_displayedAlbums.clear();
    for (const auto &album : m_derived.albums) {
        // The position is looked up again instead of counted, so that it is the one the songs
        // marked: albums with equal keys are then shown or hidden together.
        const size_t position = m_derived.albumIndex.find(m_derived.albums, albumKeyOf(*album));
        if (position != AlbumIndex::npos && shown[position])
            m_displayedAlbums.push_back(album);
    }
}

// Writes the library's own lists; the displayed lists, the filter and the selected genre are left
// out. The four member names are the ones appendJson asks for.
Json LibraryLists::toJson() const
{
    Json songs = Json::array();
    for (const auto &song : m_songs)
        songs.push_back(song->toJson());
    Json artists = Json::array();
    for (const auto &artist : m_derived.artists)
        artists.push_back(artist->toJson());
    Json genreTexts = Json::array();
    for (const auto &genre : m_derived.genres)
        genreTexts.push_back(genre.toStdString());
    Json albumObjects = Json::array();
    for (const auto &album : m_derived.albums)
        albumObjects.push_back(album->toJson());

    Json library = Json::object();
    library["allSongList"] = std::move(songs);
    library["artistList"] = std::move(artists);
    library["genres"] = std::move(genreTexts);
    library["albums"] = std::move(albumObjects);
    return library;
}

void LibraryLists::appendJson(const Json &library)
{
    JsonFields::requireObject(library, "The library");
    for (const auto &song : requireArray(library, "allSongList"))
        m_songs.push_back(std::make_shared<Song>(Song::fromJson(song)));

    // Gathered apart and put in place once each artist has been read, so a malformed one leaves
    // the former artists standing. Songs read before it stay appended.
    ArtistList artists;
    for (const auto &artist : requireArray(library, "artistList"))
        artists.push_back(std::make_shared<Artist>(Artist::fromJson(artist)));
    m_derived.artists = std::move(artists);

    for (const auto &genre : requireArray(library, "genres")) {
        if (!genre.is_string())
            throw JsonFormatError("\"genres\" must hold texts");
        m_derived.genres.append(JsonFields::toQString(genre));
    }
    for (const auto &album : requireArray(library, "albums"))
        m_derived.albums.push_back(std::make_shared<Album>(Album::fromJson(album)));
}
