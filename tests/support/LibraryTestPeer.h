#pragma once

#include "library/LibraryProvider.h"

// Reaches the library's internal state, so that tests can seed it without a build or a database
// and look at what no view reads (the metadata cache, the queued database rows).
class LibraryTestPeer
{
public:
    static MetadataCache &metadataCache(LibraryProvider &library) { return library.m_metadataCache; }

    static void setExpectedFiles(LibraryProvider &library, std::optional<qint64> files)
    {
        library.m_expectedFiles = files;
    }
    static void setMetadataReader(LibraryProvider &library, std::shared_ptr<const MetadataReader> reader)
    {
        library.m_metadataReader = std::move(reader);
    }
    static void setEmbeddedArtHandler(LibraryProvider &library, LibraryProvider::EmbeddedArtHandler handler)
    {
        library.m_embeddedArtHandler = std::move(handler);
    }
};
