/*
 * Builds song records without touching any file; the paths are mere text.
 */
#include "support/SongFixtures.h"

namespace SongFixtures {

SongPtr song(const QString &trackName, const Fields &fields)
{
    auto made = std::make_shared<Song>();
    made->trackName = trackName;
    // Songs of the same title share a path, too.
    made->path = QStringLiteral("/music/%1.mp3").arg(trackName);
    made->artistNames = fields.artistNames;
    made->albumName = fields.albumName;
    made->genre = fields.genre;
    made->trackDuration = fields.trackDuration;
    return made;
}

SongList numbered(int count, const QString &prefix)
{
    SongList songs;
    // numbered(3) gives "song0", "song1" and "song2"; a count of 0 gives an empty list.
    for (int number = 0; number < count; ++number)
        songs.push_back(song(prefix + QString::number(number)));
    return songs;
}

QStringList titles(const SongList &songs)
{
    return texts(songs, &Song::trackName);
}

}
