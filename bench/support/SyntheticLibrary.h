#pragma once

#include "models/Song.h"

// A library of 100 000 songs made the same way on every run: titles of one to four common English
// words, one in twelve "(Live)"; 8 000 albums; 5 000 artists, one song in ten naming a second
// artist; 40 genres ("Genre 0" to "Genre 39"); durations 1.5 to 7 minutes.
namespace SyntheticLibrary {
const SongList &songs();
}
