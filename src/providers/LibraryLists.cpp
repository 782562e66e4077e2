#include "providers/LibraryProvider.h"

#include "core/TextKeys.h"

#include <QSet>
#include <QStringTokenizer>

#include <algorithm>

namespace {
const QString kAllGenres = QStringLiteral("All");

QString unknownName()
{
    return QStringLiteral("<unknown>");
}

// QString::trimmed with the common case (nothing to trim) inlined: album keys are trimmed once per
// song in every rebuild and filter.
QString trimmedText(const QString &text)
{
    if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace()))
        return text;
    return text.trimmed();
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
    if (!artistNames->contains(u',')) { // most songs name one artist: no copy of the text
        if (!QStringView(*artistNames).trimmed().isEmpty())
            visit(*artistNames);
        return;
    }
    for (const QStringView part : QStringTokenizer(*artistNames, u','))
        if (!part.trimmed().isEmpty())
            visit(part.toString());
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

    // Genres are kept with their duplicates, sorted; counting them sorts only the distinct names.
    QHash<QString, qsizetype> genreCounts;
    for (const auto &song : allSongList) {
        if (song->albumName && !song->albumName->isEmpty())
            addToAlbumList(*song->albumName, firstArtistOf(*song));
        forEachArtistPart(song->artistNames, [this](const QString &part) { addToArtistList(part); });
        if (song->genre && !song->genre->isEmpty())
            ++genreCounts[*song->genre];
    }
    QStringList distinctGenres = genreCounts.keys();
    std::sort(distinctGenres.begin(), distinctGenres.end());
    for (const QString &genre : std::as_const(distinctGenres))
        for (qsizetype copy = genreCounts.value(genre); copy > 0; --copy)
            genres.append(genre);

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
    sortByKey(allSongList, lowerTrackName, false);
    if (!takeOrderOf(*filteredSongList, allSongList))
        sortByKey(*filteredSongList, lowerTrackName, false);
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
    QSet<QString> named;
    for (const auto &song : *filteredSongList)
        forEachArtistPart(song->artistNames, [&named](const QString &part) { named.insert(part); });
    filteredArtistList.clear();
    for (const auto &artist : artistList)
        if (named.contains(artist->name))
            filteredArtistList.push_back(artist);
}

void LibraryProvider::filterAlbumsByGenre()
{
    // Marks albums through the index instead of collecting every song's key: one lookup per song
    // in a table of albums. Album names are trimmed as addToAlbumList trims them, or an album whose
    // tag carries a blank at either end would never be displayed.
    std::vector<bool> shown(albums.size());
    for (const auto &song : *filteredSongList) {
        if (!song->albumName || song->albumName->isEmpty())
            continue;
        const size_t position = m_albumIndex.find(albums, {trimmedText(*song->albumName), trimmedText(firstArtistOf(*song))});
        if (position != AlbumIndex::npos)
            shown[position] = true;
    }
    filteredAlbums.clear();
    for (const auto &album : albums) {
        const size_t position = m_albumIndex.find(albums, albumKeyOf(*album));
        if (position != AlbumIndex::npos && shown[position])
            filteredAlbums.push_back(album);
    }
}
