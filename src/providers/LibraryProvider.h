#pragma once

#include "models/Album.h"
#include "models/Artist.h"
#include "models/Json.h"
#include "models/Playlist.h"
#include "models/Song.h"
#include "providers/RecordIndex.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

// The music library: its records and lists, the build, folders and watching. One holder as views
// and other holders see it; each concern lives in its own source file or helper class.
class LibraryProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static LibraryProvider *i();
    static LibraryProvider *create(QQmlEngine *, QJSEngine *);

    SongList allSongList;
    // The displayed song list; `libraryPlaylist` holds this very object, so change its contents,
    // never the pointer.
    const SongListPtr filteredSongList = std::make_shared<SongList>();
    ArtistList artistList;
    QStringList genres;
    AlbumList albums;
    // The library's root folders, in the order added; starts as the stored "folderPaths".
    // Change it only through setFolderPaths, which tells the audio server at once.
    const QStringList &folderPaths() const { return m_folderPaths; }
    void setFolderPaths(const QStringList &paths);

    // The library JSON form of the legacy file.
    Json toJson() const;
    // Appends what it reads; throws JsonFormatError on the first malformed member (what was
    // appended before stays).
    void fromJson(const Json &library);
    // Reads the legacy "localLibrary.json" (copied from the documents folder when only there).
    QCoro::Task<bool> readLibraryFile();
    // Songs without a platform were made here.
    void _normalizeSongPlatforms();

    // Releases folder access grants; this system takes none.
    Q_INVOKABLE void _stopAccessingScopedDirs() {}

    // --- Derived lists, sorting and genre filters (LibraryLists.cpp) ---

    enum class ArtistsSorted { ascending, descending };
    Q_ENUM(ArtistsSorted)

    // "LibraryPlaylist": the player's default queue, whose song list is `filteredSongList` itself.
    const PlaylistPtr libraryPlaylist =
        std::make_shared<Playlist>(Playlist{QStringLiteral("LibraryPlaylist"), filteredSongList, PlaylistType::all});
    ArtistList filteredArtistList;
    AlbumList filteredAlbums;
    bool genreFilterActive = false;
    std::optional<QString> selectedGenre;

    // Appends the album (both texts trimmed) unless one with equal name and artist is there.
    void addToAlbumList(const QString &albumName, const QString &artistNames);
    // Appends the artist unless one with an equal name is there.
    void addToArtistList(const QString &name);
    // Albums, artists and genres from `allSongList`; the displayed songs and artists follow.
    // Leaves `filteredAlbums` empty for filterAlbumsByGenre. Does not notify.
    void _rebuildDerivedLists();
    Q_INVOKABLE void getGenres();
    Q_INVOKABLE void sortTrackNameAscending();
    Q_INVOKABLE void sortTrackNameDescending();
    Q_INVOKABLE void sortDurationAscending();
    Q_INVOKABLE void sortDurationDescending();
    Q_INVOKABLE void sortArtists(LibraryProvider::ArtistsSorted sort = ArtistsSorted::ascending);
    // "All" shows every song; any other text the songs of exactly that genre.
    Q_INVOKABLE void filterByGenre(const QString &genre);
    // Does not notify.
    void clearFilter();
    // Does not notify.
    void filterArtistsByGenre();
    // Does not notify.
    void filterAlbumsByGenre();

    // --- Library database and start-up load (LibraryStore.cpp) ---

    // --- Metadata ingestion and cache (LibraryMetadata.cpp) ---

    // --- Folder scan and library build (LibraryBuild.cpp) ---

    // --- Library folders and change watching (LibraryFolders.cpp) ---

    // --- Scan estimate (LibraryScanEstimate.cpp) ---

    // --- Opening an album or artist (LibraryAlbums.cpp) ---

Q_SIGNALS:
    void changed();
    // The folder list changed (the audio server admits files under these folders only).
    void folderPathsChanged(const QStringList &paths);

private:
    explicit LibraryProvider(QObject *parent = nullptr);
    QStringList m_folderPaths;

    // --- private: derived lists ---
    AlbumIndex m_albumIndex;
    ArtistIndex m_artistIndex;

    // --- private: database ---

    // --- private: metadata ---

    // --- private: build ---

    // --- private: folders ---

    // --- private: scan estimate ---
};
