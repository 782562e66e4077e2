#include "providers/LibraryProvider.h"

#include <algorithm>

namespace {
// The album's artist key of a song, as albums are formed: the first comma-separated artist,
// trimmed, "<unknown>" without artist text.
QString albumArtistKey(const Song &song)
{
    if (!song.artistNames || song.artistNames->isEmpty())
        return QStringLiteral("<unknown>");
    return song.artistNames->section(u',', 0, 0).trimmed();
}
}

Playlist LibraryProvider::songsFromSelectedAlbum() const
{
    Playlist playlist{selectedAlbum ? selectedAlbum->albumName : QString(), std::make_shared<SongList>(),
                      PlaylistType::album};
    if (!selectedAlbum)
        return playlist;
    for (const auto &song : allSongList) {
        if (song->albumName && song->albumName->trimmed() == selectedAlbum->albumName
            && albumArtistKey(*song) == selectedAlbum->artistNames)
            playlist.songList->push_back(song);
    }
    std::stable_sort(playlist.songList->begin(), playlist.songList->end(), [](const SongPtr &left, const SongPtr &right) {
        return left->trackNumber.value_or(0) < right->trackNumber.value_or(0);
    });
    return playlist;
}

Playlist LibraryProvider::songsFromSelectedArtist() const
{
    Playlist playlist{selectedArtist ? selectedArtist->name : QString(), std::make_shared<SongList>(),
                      PlaylistType::artist};
    if (!selectedArtist)
        return playlist;
    for (const auto &song : allSongList) {
        // Cut exactly as artists are formed, so " B" (the second artist of "A, B") matches too.
        if (song->artistNames && song->artistNames->split(u',').contains(selectedArtist->name))
            playlist.songList->push_back(song);
    }
    return playlist;
}
