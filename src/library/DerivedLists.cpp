/*
 * Derives albums, artists and genres from songs in one pass. Albums and artists go through
 * addAlbum() and addArtist(), which consult an index to skip duplicates and keep first-seen order;
 * genres are counted in a hash and sorted at the end. Albums are matched on trimmed name and first
 * artist, and albumKeyOf() trims the same way so its keys can be compared with them.
 */
#include "library/DerivedLists.h"

#include "records/ArtistText.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
// QString::trimmed with the common case (nothing to trim) inlined: album keys are trimmed once per
// song in every rebuild and filter.
QString trimmedText(const QString &text)
{
    // The empty check must come first, since front() and back() need at least one character.
    if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace()))
        return text;
    return text.trimmed();
}

bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}
}

DerivedLists DerivedLists::of(const SongList &songs, GenreEntries entries)
{
    DerivedLists lists;
    // Counting the genres sorts only the distinct names.
    QHash<QString, qsizetype> genreCounts;
    for (const auto &song : songs) {
        const ArtistText artists(*song);
        if (hasText(song->albumName))
            lists.addAlbum(*song->albumName, artists.first());
        artists.forEachPart([&lists](const QString &part) { lists.addArtist(part); });
        if (hasText(song->genre))
            ++genreCounts[*song->genre];
    }
    QStringList distinctGenres = genreCounts.keys();
    // QString's order goes by character code, so "Zouk" sorts before "ambient".
    std::sort(distinctGenres.begin(), distinctGenres.end());
    if (entries == GenreEntries::distinct) {
        lists.genres = std::move(distinctGenres);
        return lists;
    }
    // Two "Rock" songs and one "Jazz" song give Jazz, Rock, Rock here; the distinct form gives
    // Jazz, Rock.
    for (const QString &genre : std::as_const(distinctGenres))
        for (qsizetype copy = genreCounts.value(genre); copy > 0; --copy)
            lists.genres.append(genre);
    return lists;
}

QStringList DerivedLists::distinctGenresOf(const SongList &songs)
{
    QSet<QString> distinct;
    for (const auto &song : songs)
        if (hasText(song->genre))
            distinct.insert(*song->genre);
    QStringList genres(distinct.cbegin(), distinct.cend());
    std::sort(genres.begin(), genres.end());
    return genres;
}

std::optional<AlbumKey> DerivedLists::albumKeyOf(const Song &song)
{
    if (!hasText(song.albumName))
        return std::nullopt;
    // Either half may be empty after trimming, for instance for an album name of spaces.
    // addAlbum() adds no album under such a key.
    return AlbumKey{trimmedText(*song.albumName), trimmedText(ArtistText(song).first())};
}

void DerivedLists::addAlbum(const QString &albumName, const QString &artistNames)
{
    // Trimmed before the lookup, so " Blue " and "Blue" by one artist are a single album.
    AlbumKey key{trimmedText(albumName), trimmedText(artistNames)};
    if (key.first.isEmpty() || key.second.isEmpty() || albumIndex.contains(albums, key))
        return;
    albums.push_back(std::make_shared<Album>(Album{std::move(key.first), std::move(key.second), {}, {}}));
    // The index has to be told after each append, or the next contains() would not know of the new
    // album.
    albumIndex.appended(albums);
}

void DerivedLists::addArtist(const QString &name)
{
    // Names are compared as given, without the trimming that albums get.
    if (artistIndex.contains(artists, name))
        return;
    artists.push_back(std::make_shared<Artist>(Artist{name, {}, {}}));
    artistIndex.appended(artists);
}
