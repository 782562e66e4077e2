#pragma once

#include "models/Song.h"
#include "providers/DerivedLists.h"
#include "providers/MetadataCache.h"
#include "services/LibraryDatabase.h"

#include <vector>

// The last library as the start-up load shows it, made from the database's rows off the UI thread
// (a large library takes a second to form): the songs in title order, the metadata cache they
// fill, and the lists they imply with the artists in name order and each genre once.
struct LibrarySnapshot
{
    static LibrarySnapshot of(std::vector<DbTrack> rows);

    SongList songs;
    MetadataCache metadata;
    DerivedLists lists;
};
