/*
 * Sorts song and artist lists in place by title, duration or name. The three public functions
 * differ only in the key they hand to one shared template, which computes the keys, sorts them
 * with their positions and then rearranges the pointers.
 */
#include "library/LibraryOrder.h"

#include "core/TextKeys.h"

#include <algorithm>

namespace {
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
    // std::sort doesn't keep ties in order, so the old position decides them, in both directions:
    // descending, the titles b, a, b at positions 0, 1, 2 come out as 0, 2, 1.
    std::sort(keyed.begin(), keyed.end(), [descending](const Keyed &left, const Keyed &right) {
        if (left.key < right.key)
            return !descending;
        if (right.key < left.key)
            return descending;
        return left.position < right.position;
    });
    std::vector<std::shared_ptr<Record>> sorted;
    sorted.reserve(list.size());
    // Each position occurs once, so each pointer is moved out once. The old list holds null
    // pointers until it is replaced below.
    for (const Keyed &entry : keyed)
        sorted.push_back(std::move(list[entry.position]));
    list = std::move(sorted);
}
}

namespace LibraryOrder {

void byTitle(SongList &songs, bool descending)
{
    sortByKey(songs, [](const Song &song) { return LowerTextKey(song.trackName); }, descending);
}

void byDuration(SongList &songs, bool descending)
{
    sortByKey(songs, [](const Song &song) { return song.trackDuration.value_or(0); }, descending);
}

void byName(ArtistList &artists, bool descending)
{
    sortByKey(artists, [](const Artist &artist) { return LowerTextKey(artist.name); }, descending);
}

} // namespace LibraryOrder
