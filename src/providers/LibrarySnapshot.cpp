#include "providers/LibrarySnapshot.h"

#include "providers/LibraryOrder.h"

#include <QtConcurrent>

namespace {
MetadataCache metadataOf(const std::vector<DbTrack> &rows)
{
    MetadataCache metadata;
    metadata.reserve(static_cast<qsizetype>(rows.size()));
    for (const DbTrack &row : rows) {
        const Song &song = *row.song;
        metadata.insert(song.path, _CachedMetadata{song.path, row.mtimeMs, song.trackName, song.artistNames,
                                                   song.albumName, song.trackDuration, song.genre});
    }
    return metadata;
}
}

LibrarySnapshot LibrarySnapshot::of(std::vector<DbTrack> rows)
{
    SongList stored;
    stored.reserve(rows.size());
    for (const DbTrack &row : rows)
        stored.push_back(row.song);
    // Three passes that only read the records, side by side: the cache, the title order, the lists
    // (albums and artists in the stored order). Waiting runs a pass not yet started itself.
    auto caching = QtConcurrent::run(metadataOf, std::cref(rows));
    auto ordering = QtConcurrent::run([songs = stored]() mutable {
        LibraryOrder::byTitle(songs, false);
        return songs;
    });
    LibrarySnapshot snapshot;
    snapshot.lists = DerivedLists::of(stored, DerivedLists::GenreEntries::distinct);
    LibraryOrder::byName(snapshot.lists.artists, false);
    snapshot.songs = ordering.takeResult();
    snapshot.metadata = caching.takeResult();
    return snapshot;
}
