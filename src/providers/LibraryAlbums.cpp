/*
 * Opens and closes the song view of an album or artist. The show methods store the selection,
 * gather its songs from the whole library into a new playlist, hand that out by signal, then raise
 * the showing flag and emit `changed`. The playlists share their song records with the library.
 * The stop methods lower the flag and leave the selection.
 */
#include "providers/LibraryProvider.h"

#include "app/TaskGuard.h"
#include "providers/ArtistText.h"

#include <algorithm>

Playlist LibraryProvider::songsFromSelectedAlbum() const
{
    Playlist playlist{m_selectedAlbum ? m_selectedAlbum->albumName : QString(), std::make_shared<SongList>(),
                      PlaylistType::album};
    if (!m_selectedAlbum)
        return playlist;
    for (const auto &song : m_allSongList) {
        // Title and first artist must both match, so albums of one title by different artists stay
        // apart.
        if (song->albumName && song->albumName->trimmed() == m_selectedAlbum->albumName
            && ArtistText(*song).first().trimmed() == m_selectedAlbum->artistNames)
            playlist.songList->push_back(song);
    }
    // A song without a track number counts as 0 and comes first; equal numbers keep library order.
    // Tracks 2, none, 1 become none, 1, 2.
    std::stable_sort(playlist.songList->begin(), playlist.songList->end(), [](const SongPtr &left, const SongPtr &right) {
        return left->trackNumber.value_or(0) < right->trackNumber.value_or(0);
    });
    return playlist;
}

Playlist LibraryProvider::songsFromSelectedArtist() const
{
    Playlist playlist{m_selectedArtist ? m_selectedArtist->name : QString(), std::make_shared<SongList>(),
                      PlaylistType::artist};
    if (!m_selectedArtist)
        return playlist;
    for (const auto &song : m_allSongList) {
        // Cut exactly as artists are formed, so " B" (the second artist of "A, B") matches too.
        bool named = false;
        ArtistText(*song).forEachPart([&](const QString &part) { named = named || part == m_selectedArtist->name; });
        if (named)
            playlist.songList->push_back(song);
    }
    return playlist;
}

void LibraryProvider::showAlbumSongs(AlbumPtr album)
{
    // Must come first, as songsFromSelectedAlbum reads the selection.
    m_selectedAlbum = std::move(album);
    auto playlist = std::make_shared<Playlist>(songsFromSelectedAlbum());
    Q_EMIT albumOpened(playlist);
    m_showingAlbumSongs = true;
    Q_EMIT changed();
}

void LibraryProvider::showArtistSongs(ArtistPtr artist)
{
    m_selectedArtist = std::move(artist);
    Q_EMIT artistOpened(std::make_shared<Playlist>(songsFromSelectedArtist()));
    m_showingArtistSongs = true;
    Q_EMIT changed();
}

void LibraryProvider::stopShowingAlbumSongs()
{
    m_showingAlbumSongs = false;
    Q_EMIT changed();
}

void LibraryProvider::stopShowingArtistSongs()
{
    m_showingArtistSongs = false;
    Q_EMIT changed();
}
