#pragma once

#include "records/Song.h"

// A library of 100 000 songs made the same way on every run: titles of one to four common English
// words, one in twelve "(Live)"; 8 000 albums; 5 000 artists, one song in ten naming a second
// artist; 40 genres ("Genre 0" to "Genre 39"); durations 1.5 to 7 minutes.
namespace SyntheticLibrary {
const SongList &songs();
// A library of `count` songs of the same shape: albums and artists in the same proportion (80 and 50
// per 1 000 songs), the same 40 genres. Made anew on each call.
SongList songs(int count);
// The same with a guest on one song in 15: about 9 000 artists as the library lists them, since a
// song's artists with a guest count as an artist of their own.
const SongList &songsWithFewerGuests();
}
