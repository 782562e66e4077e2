#include "providers/LibraryProvider.h"

#include "core/TextKeys.h"
#include "providers/ArtistText.h"

#include <QSet>

#include <algorithm>

namespace {
const QString kAllGenres = QStringLiteral("All");

// QString::trimmed with the common case (nothing to trim) inlined: album keys are trimmed once per
// song in every rebuild and filter.
QString trimmedText(const QString &text)
{
    if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace()))
        return text;
    return text.trimmed();
}

// Sorts by a key computed once per record (lower-casing inside the comparison would allocate on
// every comparison). Ties keep their order, so the sort is stable.
template <typename Record, typename KeyOf>
void sortByKey(std::vector<std::shared_ptr<Record>> &list, KeyOf keyOf, bool descending)
{
    using Key = decltype(keyOf(std::declval<const Record &>()));
    struct Keyed
    {
        Key key;
        size_t position;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (size_t position = 0; position < list.size(); ++position)
        keyed.push_back({keyOf(*list[position]), position});
    std::sort(keyed.begin(), keyed.end(), [descending](const Keyed &left, const Keyed &right) {
        if (left.key < right.key)
            return !descending;
        if (right.key < left.key)
            return descending;
        return left.position < right.position;
    });
    std::vector<std::shared_ptr<Record>> sorted;
    sorted.reserve(list.size());
    for (const Keyed &entry : keyed)
        sorted.push_back(std::move(list[entry.position]));
    list = std::move(sorted);
}

LowerTextKey lowerTrackName(const Song &song)
{
    return LowerTextKey(song.trackName);
}

qint64 durationOrZero(const Song &song)
{
    return song.trackDuration.value_or(0);
}

LowerTextKey lowerArtistName(const Artist &artist)
{
    return LowerTextKey(artist.name);
}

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

void LibraryProvider::addToAlbumList(const QString &albumName, const QString &artistNames)
{
    AlbumKey key{trimmedText(albumName), trimmedText(artistNames)};
    if (key.first.isEmpty() || key.second.isEmpty() || m_albumIndex.contains(m_albums, key))
        return;
    m_albums.push_back(std::make_shared<Album>(Album{std::move(key.first), std::move(key.second), {}, {}}));
    m_albumIndex.appended(m_albums);
}

void LibraryProvider::addToArtistList(const QString &name)
{
    if (m_artistIndex.contains(m_artistList, name))
        return;
    m_artistList.push_back(std::make_shared<Artist>(Artist{name, {}, {}}));
    m_artistIndex.appended(m_artistList);
}

void LibraryProvider::_rebuildDerivedLists()
{
    m_artistList.clear();
    m_albums.clear();
    m_genres.clear();
    m_filteredArtistList.clear();
    m_filteredAlbums.clear();

    // Genres are kept with their duplicates, sorted; counting them sorts only the distinct names.
    QHash<QString, qsizetype> genreCounts;
    for (const auto &song : m_allSongList) {
        const ArtistText artists(*song);
        if (song->albumName && !song->albumName->isEmpty())
            addToAlbumList(*song->albumName, artists.first());
        artists.forEachPart([this](const QString &part) { addToArtistList(part); });
        if (song->genre && !song->genre->isEmpty())
            ++genreCounts[*song->genre];
    }
    QStringList distinctGenres = genreCounts.keys();
    std::sort(distinctGenres.begin(), distinctGenres.end());
    for (const QString &genre : std::as_const(distinctGenres))
        for (qsizetype copy = genreCounts.value(genre); copy > 0; --copy)
            m_genres.append(genre);

    if (m_genreFilterActive && m_selectedGenre && *m_selectedGenre != kAllGenres)
        keepGenre(*m_filteredSongList, m_allSongList, *m_selectedGenre);
    else
        *m_filteredSongList = m_allSongList;
    m_filteredArtistList = m_artistList;
}

void LibraryProvider::_countGenres()
{
    QSet<QString> distinct;
    for (const auto &song : m_allSongList)
        if (song->genre && !song->genre->isEmpty())
            distinct.insert(*song->genre);
    m_genres = QStringList(distinct.cbegin(), distinct.cend());
    std::sort(m_genres.begin(), m_genres.end());
}

void LibraryProvider::getGenres()
{
    _countGenres();
    Q_EMIT genresChanged();
}

void LibraryProvider::_orderTrackNameAscending()
{
    sortByKey(m_allSongList, lowerTrackName, false);
    if (!takeOrderOf(*m_filteredSongList, m_allSongList))
        sortByKey(*m_filteredSongList, lowerTrackName, false);
}

// The library's own order changes too, but no view shows it: only the displayed songs announce.
void LibraryProvider::sortTrackNameAscending()
{
    _orderTrackNameAscending();
    Q_EMIT displayedSongsChanged();
}

void LibraryProvider::sortTrackNameDescending()
{
    sortByKey(*m_filteredSongList, lowerTrackName, true);
    Q_EMIT displayedSongsChanged();
}

void LibraryProvider::sortDurationAscending()
{
    sortByKey(*m_filteredSongList, durationOrZero, false);
    Q_EMIT displayedSongsChanged();
}

void LibraryProvider::sortDurationDescending()
{
    sortByKey(*m_filteredSongList, durationOrZero, true);
    Q_EMIT displayedSongsChanged();
}

void LibraryProvider::_orderArtists(ArtistsSorted sort)
{
    const bool descending = sort == ArtistsSorted::descending;
    sortByKey(m_artistList, lowerArtistName, descending);
    sortByKey(m_filteredArtistList, lowerArtistName, descending);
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
        m_filteredArtistList = m_artistList;
        return;
    }
    // An artist stays when any displayed song names it, also beside other artists.
    QSet<QString> named;
    for (const auto &song : *m_filteredSongList)
        ArtistText(*song).forEachPart([&named](const QString &part) { named.insert(part); });
    m_filteredArtistList.clear();
    for (const auto &artist : m_artistList)
        if (named.contains(artist->name))
            m_filteredArtistList.push_back(artist);
}

void LibraryProvider::filterAlbumsByGenre()
{
    // Marks albums through the index instead of collecting every song's key: one lookup per song
    // in a table of albums. Album names are trimmed as addToAlbumList trims them, or an album whose
    // tag carries a blank at either end would never be displayed.
    std::vector<bool> shown(m_albums.size());
    for (const auto &song : *m_filteredSongList) {
        if (!song->albumName || song->albumName->isEmpty())
            continue;
        const size_t position = m_albumIndex.find(m_albums, {trimmedText(*song->albumName), trimmedText(ArtistText(*song).first())});
        if (position != AlbumIndex::npos)
            shown[position] = true;
    }
    m_filteredAlbums.clear();
    for (const auto &album : m_albums) {
        const size_t position = m_albumIndex.find(m_albums, albumKeyOf(*album));
        if (position != AlbumIndex::npos && shown[position])
            m_filteredAlbums.push_back(album);
    }
}
