#include "providers/LibraryProvider.h"

#include "app/TaskGuard.h"
#include "interfaces/PlayerProvider.h"
#include "providers/ArtistText.h"

#include <algorithm>

Playlist LibraryProvider::songsFromSelectedAlbum() const
{
    Playlist playlist{selectedAlbum ? selectedAlbum->albumName : QString(), std::make_shared<SongList>(),
                      PlaylistType::album};
    if (!selectedAlbum)
        return playlist;
    for (const auto &song : allSongList) {
        if (song->albumName && song->albumName->trimmed() == selectedAlbum->albumName
            && ArtistText(*song).first().trimmed() == selectedAlbum->artistNames)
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
        bool named = false;
        ArtistText(*song).forEachPart([&](const QString &part) { named = named || part == selectedArtist->name; });
        if (named)
            playlist.songList->push_back(song);
    }
    return playlist;
}

void LibraryProvider::showAlbumSongs(AlbumPtr album)
{
    selectedAlbum = std::move(album);
    auto playlist = std::make_shared<Playlist>(songsFromSelectedAlbum());
    Q_EMIT albumOpened(playlist);
    showingAlbumSongs = true;
    Q_EMIT changed();
}

void LibraryProvider::showArtistSongs(ArtistPtr artist)
{
    selectedArtist = std::move(artist);
    Q_EMIT artistOpened(std::make_shared<Playlist>(songsFromSelectedArtist()));
    showingArtistSongs = true;
    Q_EMIT changed();
}

void LibraryProvider::stopShowingAlbumSongs()
{
    showingAlbumSongs = false;
    Q_EMIT changed();
}

void LibraryProvider::stopShowingArtistSongs()
{
    showingArtistSongs = false;
    Q_EMIT changed();
}
