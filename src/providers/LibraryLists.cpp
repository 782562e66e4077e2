#include "providers/LibraryProvider.h"

#include <QSet>
#include <QStringTokenizer>

#include <algorithm>

namespace {
const QString kAllGenres = QStringLiteral("All");

QString unknownName()
{
    return QStringLiteral("<unknown>");
}

// The part of a song's artist text before the first ","; "<unknown>" when it has none.
QString firstArtistOf(const Song &song)
{
    if (!song.artistNames || song.artistNames->isEmpty())
        return unknownName();
    const qsizetype comma = song.artistNames->indexOf(u',');
    return comma < 0 ? *song.artistNames : song.artistNames->left(comma);
}

// Every artist a song names: each comma-separated part that is not blank, kept untrimmed, so "A, B"
// names "A" and " B". Building the artist list and filtering it must cut names the same way.
template <typename Visit>
void forEachArtistPart(const std::optional<QString> &artistNames, Visit visit)
{
    if (!artistNames)
        return;
    for (const QStringView part : QStringTokenizer(*artistNames, u','))
        if (!part.trimmed().isEmpty())
            visit(part);
}

// Sorts by a key computed once per record (lower-casing inside the comparison would allocate on
// every comparison). Stable, so records with equal keys keep their order.
template <typename Record, typename KeyOf>
void sortByKey(std::vector<std::shared_ptr<Record>> &list, KeyOf keyOf, bool descending)
{
    using Key = decltype(keyOf(std::declval<const Record &>()));
    std::vector<std::pair<Key, std::shared_ptr<Record>>> keyed;
    keyed.reserve(list.size());
    for (auto &record : list) {
        auto key = keyOf(*record);
        keyed.emplace_back(std::move(key), std::move(record));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto &left, const auto &right) {
        return descending ? right.first < left.first : left.first < right.first;
    });
    for (size_t position = 0; position < keyed.size(); ++position)
        list[position] = std::move(keyed[position].second);
}

QString lowerTrackName(const Song &song)
{
    return song.trackName.toLower();
}

qint64 durationOrZero(const Song &song)
{
    return song.trackDuration.value_or(0);
}

QString lowerArtistName(const Artist &artist)
{
    return artist.name.toLower();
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
    AlbumKey key{albumName.trimmed(), artistNames.trimmed()};
    if (key.first.isEmpty() || key.second.isEmpty() || m_albumIndex.contains(albums, key))
        return;
    albums.push_back(std::make_shared<Album>(Album{std::move(key.first), std::move(key.second), {}, {}}));
    m_albumIndex.appended(albums);
}

void LibraryProvider::addToArtistList(const QString &name)
{
    if (m_artistIndex.contains(artistList, name))
        return;
    artistList.push_back(std::make_shared<Artist>(Artist{name, {}, {}}));
    m_artistIndex.appended(artistList);
}

void LibraryProvider::_rebuildDerivedLists()
{
    artistList.clear();
    albums.clear();
    genres.clear();
    filteredArtistList.clear();
    filteredAlbums.clear();

    for (const auto &song : allSongList) {
        if (song->albumName && !song->albumName->isEmpty())
            addToAlbumList(*song->albumName, firstArtistOf(*song));
        forEachArtistPart(song->artistNames, [this](QStringView part) { addToArtistList(part.toString()); });
        if (song->genre && !song->genre->isEmpty())
            genres.append(*song->genre);
    }
    std::sort(genres.begin(), genres.end());

    if (genreFilterActive && selectedGenre && *selectedGenre != kAllGenres)
        keepGenre(*filteredSongList, allSongList, *selectedGenre);
    else
        *filteredSongList = allSongList;
    filteredArtistList = artistList;
}

void LibraryProvider::getGenres()
{
    QSet<QString> distinct;
    for (const auto &song : allSongList)
        if (song->genre && !song->genre->isEmpty())
            distinct.insert(*song->genre);
    genres = QStringList(distinct.cbegin(), distinct.cend());
    std::sort(genres.begin(), genres.end());
    Q_EMIT changed();
}

void LibraryProvider::sortTrackNameAscending()
{
    sortByKey(*filteredSongList, lowerTrackName, false);
    sortByKey(allSongList, lowerTrackName, false);
    Q_EMIT changed();
}

void LibraryProvider::sortTrackNameDescending()
{
    sortByKey(*filteredSongList, lowerTrackName, true);
    Q_EMIT changed();
}

void LibraryProvider::sortDurationAscending()
{
    sortByKey(*filteredSongList, durationOrZero, false);
    Q_EMIT changed();
}

void LibraryProvider::sortDurationDescending()
{
    sortByKey(*filteredSongList, durationOrZero, true);
    Q_EMIT changed();
}

void LibraryProvider::sortArtists(ArtistsSorted sort)
{
    const bool descending = sort == ArtistsSorted::descending;
    sortByKey(artistList, lowerArtistName, descending);
    sortByKey(filteredArtistList, lowerArtistName, descending);
    Q_EMIT changed();
}

void LibraryProvider::filterByGenre(const QString &genre)
{
    if (genre == kAllGenres) {
        clearFilter();
        selectedGenre.reset();
        genreFilterActive = false;
    } else {
        keepGenre(*filteredSongList, allSongList, genre);
        selectedGenre = genre;
        genreFilterActive = true;
    }
    filterArtistsByGenre();
    filterAlbumsByGenre();
    Q_EMIT changed();
}

void LibraryProvider::clearFilter()
{
    *filteredSongList = allSongList;
}

void LibraryProvider::filterArtistsByGenre()
{
    if (!selectedGenre || *selectedGenre == kAllGenres) {
        filteredArtistList = artistList;
        return;
    }
    // An artist stays when any displayed song names it, also beside other artists.
    QSet<QStringView> named;
    for (const auto &song : *filteredSongList)
        forEachArtistPart(song->artistNames, [&named](QStringView part) { named.insert(part); });
    filteredArtistList.clear();
    for (const auto &artist : artistList)
        if (named.contains(artist->name))
            filteredArtistList.push_back(artist);
}

void LibraryProvider::filterAlbumsByGenre()
{
    // Album names are trimmed as addToAlbumList trims them, or an album whose tag carries a blank
    // at either end would never be displayed.
    QSet<AlbumKey> shown;
    for (const auto &song : *filteredSongList)
        if (song->albumName && !song->albumName->isEmpty())
            shown.insert({song->albumName->trimmed(), firstArtistOf(*song).trimmed()});
    filteredAlbums.clear();
    for (const auto &album : albums)
        if (shown.contains(albumKeyOf(*album)))
            filteredAlbums.push_back(album);
}
