#pragma once

#include "library/DerivedLists.h"
#include "library/LibraryDatabase.h"
#include "records/Song.h"

#include <vector>

// The last library as the start-up load shows it, made from the database's rows off the UI thread
// (a large library takes a second to form): the songs in title order and the lists they imply with
// the artists in name order and each genre once. The rows stay as read, for the metadata cache
// that only a build needs.
struct LibrarySnapshot
{
    static LibrarySnapshot of(std::vector<DbTrack> rows);

    SongList songs;
    DerivedLists lists;
    std::vector<DbTrack> rows;
};
