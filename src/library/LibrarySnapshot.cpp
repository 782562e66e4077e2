#include "library/LibrarySnapshot.h"

#include "library/LibraryOrder.h"

#include <QtConcurrent>

LibrarySnapshot LibrarySnapshot::of(std::vector<DbTrack> rows)
{
    SongList stored;
    stored.reserve(rows.size());
    for (const DbTrack &row : rows)
        stored.push_back(row.song);
    // Two passes that only read the records, side by side: the title order, and the lists (albums
    // and artists in the stored order). Waiting runs a pass not yet started itself.
    auto ordering = QtConcurrent::run([songs = stored]() mutable {
        LibraryOrder::byTitle(songs, false);
        return songs;
    });
    LibrarySnapshot snapshot;
    snapshot.lists = DerivedLists::of(stored, DerivedLists::GenreEntries::distinct);
    LibraryOrder::byName(snapshot.lists.artists, false);
    snapshot.songs = ordering.takeResult();
    snapshot.rows = std::move(rows);
    return snapshot;
}
