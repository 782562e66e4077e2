#pragma once

#include "library/LibraryProvider.h"

// Reaches the library's internal state, so that tests can seed it without a build or a database
// and look at what no view reads (the metadata cache, the queued database rows).
class LibraryTestPeer
{
public:
    static SongList &allSongList(LibraryProvider &library) { return library.m_allSongList; }
    static SongList &filteredSongList(LibraryProvider &library) { return *library.m_filteredSongList; }
    static AlbumList &albums(LibraryProvider &library) { return library.m_lists.albums; }
    static ArtistList &artistList(LibraryProvider &library) { return library.m_lists.artists; }
    static MetadataCache &metadataCache(LibraryProvider &library) { return library.m_metadataCache; }
    static std::vector<DbTrack> &pendingDbUpserts(LibraryProvider &library) { return library.m_pendingDbUpserts; }

    static void setGenreFilter(LibraryProvider &library, std::optional<QString> genre)
    {
        library.m_genreFilterActive = genre.has_value();
        library.m_selectedGenre = std::move(genre);
    }
    static void setLoaded(LibraryProvider &library, bool loaded, qint64 songCount)
    {
        library.m_libraryLoaded = loaded;
        library.m_songCount = songCount;
    }
    // Announces the seeded lists as a load announces its lists: once, all of them.
    static void announceWholeLibrary(LibraryProvider &library) { library._announceWholeLibrary(); }
    static void setExpectedFiles(LibraryProvider &library, std::optional<qint64> files)
    {
        library.m_expectedFiles = files;
    }
    static void setDatabase(LibraryProvider &library, LibraryDatabase *database) { library.m_libraryDatabase = database; }
    static void setMetadataReader(LibraryProvider &library, std::shared_ptr<const MetadataReader> reader)
    {
        library.m_metadataReader = std::move(reader);
    }
    static void setEmbeddedArtHandler(LibraryProvider &library, LibraryProvider::EmbeddedArtHandler handler)
    {
        library.m_embeddedArtHandler = std::move(handler);
    }
    static void select(LibraryProvider &library, AlbumPtr album, ArtistPtr artist)
    {
        library.m_selectedAlbum = std::move(album);
        library.m_selectedArtist = std::move(artist);
    }
};
