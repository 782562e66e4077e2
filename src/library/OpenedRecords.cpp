/*
 * Holds the opened album and artist and works out their songs afresh from the library's lists at
 * each request. Opening a record first stores the selection, then sends its songs as a playlist,
 * then announces the changed properties. The showing flags are separate from the selections:
 * closing a view lowers its flag but keeps the record selected.
 */
#include "library/OpenedRecords.h"

#include "records/ArtistText.h"

#include <QDebug>

#include <algorithm>
#include <utility>

OpenedRecords::OpenedRecords(const LibraryLists &lists, QObject *parent)
    : QObject(parent), m_lists(lists)
{
}

QString OpenedRecords::selectedAlbumName() const
{
    return m_selectedAlbum ? m_selectedAlbum->albumName : QString();
}

QString OpenedRecords::selectedAlbumHeaderArt() const
{
    if (!m_selectedAlbum || !m_selectedAlbum->albumArt)
        return {};
    // Works on a copy, because `replace` edits the string in place and the album record is shared.
    return QString(*m_selectedAlbum->albumArt).replace(QStringLiteral("480x480"), QStringLiteral("1080x1080"));
}

QString OpenedRecords::selectedAlbumArtistLine() const
{
    if (!m_selectedAlbum || m_selectedAlbum->artistNames == ArtistText::unknownName())
        return {};
    return m_selectedAlbum->artistNames;
}

QString OpenedRecords::selectedArtistName() const
{
    return m_selectedArtist ? m_selectedArtist->name : QString();
}

Playlist OpenedRecords::songsFromSelectedAlbum() const
{
    Playlist playlist{m_selectedAlbum ? m_selectedAlbum->albumName : QString(), std::make_shared<SongList>(),
                      PlaylistType::album};
    if (!m_selectedAlbum)
        return playlist;
    for (const auto &song : m_lists.songs()) {
        // A song without an album name matches no album. Only the first artist is compared, so a
        // song by "A, B" belongs to the album whose artist text is "A".
        if (song->albumName && song->albumName->trimmed() == m_selectedAlbum->albumName
            && ArtistText(*song).first().trimmed() == m_selectedAlbum->artistNames)
            playlist.songList->push_back(song);
    }
    // A missing track number counts as 0 and sorts first: 3, none, 1 becomes none, 1, 3. Being
    // stable, the sort leaves songs with equal numbers in list order.
    std::stable_sort(playlist.songList->begin(), playlist.songList->end(), [](const SongPtr &left, const SongPtr &right) {
        return left->trackNumber.value_or(0) < right->trackNumber.value_or(0);
    });
    return playlist;
}

Playlist OpenedRecords::songsFromSelectedArtist() const
{
    Playlist playlist{m_selectedArtist ? m_selectedArtist->name : QString(), std::make_shared<SongList>(),
                      PlaylistType::artist};
    if (!m_selectedArtist)
        return playlist;
    for (const auto &song : m_lists.songs()) {
        // Cut exactly as artists are formed, so " B" (the second artist of "A, B") matches too.
        bool named = false;
        // The flag keeps an earlier match while the remaining parts are visited, and a song naming
        // the artist twice is still added once.
        ArtistText(*song).forEachPart([&](const QString &part) { named = named || part == m_selectedArtist->name; });
        if (named)
            playlist.songList->push_back(song);
    }
    return playlist;
}

AlbumList OpenedRecords::searchArtistAlbums() const
{
    AlbumList albums;
    if (!m_selectedArtist)
        return albums;
    const QString artist = m_selectedArtist->name.toLower();
    std::copy_if(m_lists.albums().cbegin(), m_lists.albums().cend(), std::back_inserter(albums),
                 [&artist](const AlbumPtr &album) { return album->artistNames.toLower() == artist; });
    return albums;
}

void OpenedRecords::showAlbumSongs(AlbumPtr album)
{
    m_selectedAlbum = std::move(album);
    // Reads the selection set just above, so the two lines cannot be swapped.
    auto playlist = std::make_shared<Playlist>(songsFromSelectedAlbum());
    Q_EMIT albumOpened(playlist);
    Q_EMIT selectedAlbumChanged();
    Q_EMIT selectedAlbumHeaderArtChanged();
    // The flag's signal goes out only when it was down; opening a second album over the first
    // announces the new selection alone.
    if (!std::exchange(m_showingAlbumSongs, true))
        Q_EMIT showingAlbumSongsChanged();
}

void OpenedRecords::showArtistSongs(ArtistPtr artist)
{
    m_selectedArtist = std::move(artist);
    Q_EMIT artistOpened(std::make_shared<Playlist>(songsFromSelectedArtist()));
    Q_EMIT selectedArtistChanged();
    if (!std::exchange(m_showingArtistSongs, true))
        Q_EMIT showingArtistSongsChanged();
}

void OpenedRecords::showAlbum(const QString &albumName, const QString &artistNames)
{
    for (const auto &album : m_lists.albums()) {
        if (album->albumName == albumName && album->artistNames == artistNames) {
            showAlbumSongs(album);
            // Leaves at once, since the signals just sent may have led to a change in the list
            // this loop walks.
            return;
        }
    }
    qDebug().noquote() << QStringLiteral("No album ") + albumName;
}

void OpenedRecords::showArtist(const QString &name)
{
    for (const auto &artist : m_lists.artists()) {
        if (artist->name == name) {
            showArtistSongs(artist);
            return;
        }
    }
    qDebug().noquote() << QStringLiteral("No artist ") + name;
}

void OpenedRecords::stopShowingAlbumSongs()
{
    if (std::exchange(m_showingAlbumSongs, false))
        Q_EMIT showingAlbumSongsChanged();
}

void OpenedRecords::stopShowingArtistSongs()
{
    if (std::exchange(m_showingArtistSongs, false))
        Q_EMIT showingArtistSongsChanged();
}

void OpenedRecords::onAlbumArtworkFound(const AlbumPtr &album)
{
    // Compares the records by identity, not by name, so artwork found for another record of the
    // same name is ignored.
    if (album && album == m_selectedAlbum)
        Q_EMIT selectedAlbumHeaderArtChanged();
}

void OpenedRecords::clear()
{
    m_selectedAlbum.reset();
    m_selectedArtist.reset();
    // Set directly and not through the stop methods, which would emit their signals.
    m_showingAlbumSongs = false;
    m_showingArtistSongs = false;
}
