#include "library/LibraryProvider.h"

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
    QSet<const Song *> members;
    members.reserve(qsizetype(songs.size()));
    for (const auto &song : songs)
        members.insert(song.get());
    if (size_t(members.size()) != songs.size())
        return false;
    SongList ordered;
    ordered.reserve(songs.size());
    for (const auto &song : order)
        if (members.contains(song.get()))
            ordered.push_back(song);
    if (ordered.size() != songs.size())
        return false;
    songs = std::move(ordered);
    return true;
}

void keepGenre(SongList &target, const SongList &songs, const QString &genre)
{
    target.clear();
    for (const auto &song : songs)
        if (song->genre == genre)
            target.push_back(song);
}
}

void LibraryProvider::_rebuildDerivedLists()
{
    m_lists = DerivedLists::of(m_allSongList);
    m_filteredAlbums.clear();
    if (m_genreFilterActive && m_selectedGenre && *m_selectedGenre != kAllGenres)
        keepGenre(*m_filteredSongList, m_allSongList, *m_selectedGenre);
    else
        *m_filteredSongList = m_allSongList;
    m_filteredArtistList = m_lists.artists;
}

void LibraryProvider::_countGenres()
{
    m_lists.genres = DerivedLists::distinctGenresOf(m_allSongList);
}

void LibraryProvider::getGenres()
{
    _countGenres();
    Q_EMIT genresChanged();
}

void LibraryProvider::_orderTrackNameAscending()
{
    LibraryOrder::byTitle(m_allSongList, false);
    if (!takeOrderOf(*m_filteredSongList, m_allSongList))
        LibraryOrder::byTitle(*m_filteredSongList, false);
}

// The library's own order changes too, but no view shows it: only the displayed songs announce.
void LibraryProvider::sortTrackNameAscending()
{
    _orderTrackNameAscending();
    Q_EMIT displayedSongsChanged();
}

void LibraryProvider::sortTrackNameDescending()
{
    LibraryOrder::byTitle(*m_filteredSongList, true);
    Q_EMIT displayedSongsChanged();
}

void LibraryProvider::sortDurationAscending()
{
    LibraryOrder::byDuration(*m_filteredSongList, false);
    Q_EMIT displayedSongsChanged();
}

void LibraryProvider::sortDurationDescending()
{
    LibraryOrder::byDuration(*m_filteredSongList, true);
    Q_EMIT displayedSongsChanged();
}

void LibraryProvider::_orderArtists(ArtistsSorted sort)
{
    const bool descending = sort == ArtistsSorted::descending;
    LibraryOrder::byName(m_lists.artists, descending);
    LibraryOrder::byName(m_filteredArtistList, descending);
}

void LibraryProvider::sortArtists(ArtistsSorted sort)
{
    _orderArtists(sort);
    Q_EMIT artistsChanged();
    Q_EMIT displayedArtistsChanged();
}

void LibraryProvider::filterByGenre(const QString &genre)
{
    const bool wasActive = m_genreFilterActive;
    if (genre == kAllGenres) {
        clearFilter();
        m_selectedGenre.reset();
        m_genreFilterActive = false;
    } else {
        keepGenre(*m_filteredSongList, m_allSongList, genre);
        m_selectedGenre = genre;
        m_genreFilterActive = true;
    }
    filterArtistsByGenre();
    filterAlbumsByGenre();
    Q_EMIT displayedSongsChanged();
    Q_EMIT displayedArtistsChanged();
    Q_EMIT displayedAlbumsChanged();
    if (m_genreFilterActive != wasActive)
        Q_EMIT genreFilterActiveChanged();
}

void LibraryProvider::clearFilter()
{
    *m_filteredSongList = m_allSongList;
}

void LibraryProvider::filterArtistsByGenre()
{
    if (!m_selectedGenre || *m_selectedGenre == kAllGenres) {
        m_filteredArtistList = m_lists.artists;
        return;
    }
    // An artist stays when any displayed song names it, also beside other artists.
    QSet<QString> named;
    for (const auto &song : *m_filteredSongList)
        ArtistText(*song).forEachPart([&named](const QString &part) { named.insert(part); });
    m_filteredArtistList.clear();
    for (const auto &artist : m_lists.artists)
        if (named.contains(artist->name))
            m_filteredArtistList.push_back(artist);
}

void LibraryProvider::filterAlbumsByGenre()
{
    // Marks albums through the index instead of collecting every song's key: one lookup per song
    // in a table of albums. The key is trimmed as albums are formed, or an album whose tag carries
    // a blank at either end would never be displayed.
    std::vector<bool> shown(m_lists.albums.size());
    for (const auto &song : *m_filteredSongList) {
        const std::optional<AlbumKey> key = DerivedLists::albumKeyOf(*song);
        if (!key)
            continue;
        const size_t position = m_lists.albumIndex.find(m_lists.albums, *key);
        if (position != AlbumIndex::npos)
            shown[position] = true;
    }
    m_filteredAlbums.clear();
    for (const auto &album : m_lists.albums) {
        const size_t position = m_lists.albumIndex.find(m_lists.albums, albumKeyOf(*album));
        if (position != AlbumIndex::npos && shown[position])
            m_filteredAlbums.push_back(album);
    }
}
