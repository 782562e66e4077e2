#pragma once

#include "library/LibraryLists.h"
#include "records/Album.h"
#include "records/Artist.h"
#include "records/Playlist.h"

#include <QObject>
#include <QString>

// The album and the artist the library screen has opened, and the songs each lists, read from the
// library's lists as they are now.
class OpenedRecords : public QObject
{
    Q_OBJECT

public:
    explicit OpenedRecords(const LibraryLists &lists, QObject *parent = nullptr);

    const AlbumPtr &selectedAlbum() const { return m_selectedAlbum; }
    const ArtistPtr &selectedArtist() const { return m_selectedArtist; }
    bool showingAlbumSongs() const { return m_showingAlbumSongs; }
    bool showingArtistSongs() const { return m_showingArtistSongs; }
    QString selectedAlbumName() const;
    // The opened album's artwork at the header's size ("480x480" becomes "1080x1080").
    QString selectedAlbumHeaderArt() const;
    // The opened album's artists for its header; empty when they are not known.
    QString selectedAlbumArtistLine() const;
    QString selectedArtistName() const;

    // The selected album's songs (trimmed album name and first artist as albums are formed), by
    // track number.
    Playlist songsFromSelectedAlbum() const;
    // The selected artist's songs: those naming the artist as one of their comma-separated artists.
    Playlist songsFromSelectedArtist() const;
    // The strip of the artist view: the albums of the complete list, in its order, whose artist text
    // equals the selected artist's name, both lower-cased; none without a selected artist.
    AlbumList searchArtistAlbums() const;

    // Opens the album and plays it from its first song.
    void showAlbumSongs(AlbumPtr album);
    // Opens the artist; nothing starts playing.
    void showArtistSongs(ArtistPtr artist);
    // The album of the lists with this name and artist text, as the album rows show them.
    void showAlbum(const QString &albumName, const QString &artistNames);
    void showArtist(const QString &name);
    void stopShowingAlbumSongs();
    void stopShowingArtistSongs();
    // A pass has found the album's artwork (the record changed in place).
    void onAlbumArtworkFound(const AlbumPtr &album);
    // Nothing opened, without announcing it: a step of a build, which announces at its end.
    void clear();

Q_SIGNALS:
    void showingAlbumSongsChanged();
    void showingArtistSongsChanged();
    void selectedAlbumChanged();
    void selectedAlbumHeaderArtChanged();
    void selectedArtistChanged();
    // An album was opened: its songs become the player's album list and play from the first.
    void albumOpened(const PlaylistPtr &songs);
    // An artist was opened: its songs become the player's artist list; nothing starts playing.
    void artistOpened(const PlaylistPtr &songs);

private:
    const LibraryLists &m_lists;
    AlbumPtr m_selectedAlbum;
    ArtistPtr m_selectedArtist;
    bool m_showingAlbumSongs = false;
    bool m_showingArtistSongs = false;
};
