/*
 * Keeps the album and artist the user has opened, and derives their playlists by matching names
 * against the full song list on each call. Opening one stores the selection, builds its playlist
 * and then emits the signals; closing clears only the showing flag, so the selection remains.
 */
#include "library/LibraryProvider.h"

#include "core/TaskGuard.h"
#include "records/ArtistText.h"

#include <algorithm>
#include <utility>

Playlist LibraryProvider::songsFromSelectedAlbum() const
{
    Playlist playlist{m_selectedAlbum ? m_selectedAlbum->albumName : QString(), std::make_shared<SongList>(),
                      PlaylistType::album};
    if (!m_selectedAlbum)
        return playlist;
    for (const auto &song : m_allSongList) {
        // Only the song's side is trimmed, and case counts. Songs without an album name never
        // match.
        if (song->albumName && song->albumName->trimmed() == m_selectedAlbum->albumName
            && ArtistText(*song).first().trimmed() == m_selectedAlbum->artistNames)
            playlist.songList->push_back(song);
    }
    // A missing track number counts as 0 and sorts first: 2, none, 1 becomes none, 1, 2. Equal
    // numbers keep their library order.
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
        // The "named ||" keeps an earlier match when later parts differ.
        ArtistText(*song).forEachPart([&](const QString &part) { named = named || part == m_selectedArtist->name; });
        if (named)
            playlist.songList->push_back(song);
    }
    return playlist;
}

AlbumList LibraryProvider::searchArtistAlbums() const
{
    AlbumList albums;
    if (!m_selectedArtist)
        return albums;
    const QString artist = m_selectedArtist->name.toLower();
    // Case is ignored here, unlike in the song matches above.
    std::copy_if(m_lists.albums.cbegin(), m_lists.albums.cend(), std::back_inserter(albums),
                 [&artist](const AlbumPtr &album) { return album->artistNames.toLower() == artist; });
    return albums;
}

void LibraryProvider::onAlbumArtworkFound(const AlbumPtr &album)
{
    // Without the null test, a null album would equal an empty selection and emit the signal.
    if (album && album == m_selectedAlbum)
        Q_EMIT selectedAlbumHeaderArtChanged();
}

void LibraryProvider::showAlbumSongs(AlbumPtr album)
{
    // Must precede songsFromSelectedAlbum(), which reads the selection.
    m_selectedAlbum = std::move(album);
    auto playlist = std::make_shared<Playlist>(songsFromSelectedAlbum());
    Q_EMIT albumOpened(playlist);
    Q_EMIT selectedAlbumChanged();
    Q_EMIT selectedAlbumHeaderArtChanged();
    // Opening another album while one is showing leaves the flag true, so this signal isn't
    // repeated.
    if (!std::exchange(m_showingAlbumSongs, true))
        Q_EMIT showingAlbumSongsChanged();
}

void LibraryProvider::showArtistSongs(ArtistPtr artist)
{
    m_selectedArtist = std::move(artist);
    Q_EMIT artistOpened(std::make_shared<Playlist>(songsFromSelectedArtist()));
    Q_EMIT selectedArtistChanged();
    if (!std::exchange(m_showingArtistSongs, true))
        Q_EMIT showingArtistSongsChanged();
}

void LibraryProvider::stopShowingAlbumSongs()
{
    if (std::exchange(m_showingAlbumSongs, false))
        Q_EMIT showingAlbumSongsChanged();
}

void LibraryProvider::stopShowingArtistSongs()
{
    if (std::exchange(m_showingArtistSongs, false))
        Q_EMIT showingArtistSongsChanged();
}
