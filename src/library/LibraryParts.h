#pragma once

#include "library/LibraryTiming.h"
#include "library/MetadataReader.h"
#include "records/Album.h"
#include "records/Artist.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class LibraryDatabase;
class NativeHostChannel;

// What a library is built from besides its own state: its collaborators and its waits. `main` fills
// them in from the services of the run; tests hand in what they replace.
struct LibraryParts
{
    // Hands an embedded album picture to the artwork service and completes when it is stored. The
    // task must not depend on the handler object (no coroutine lambda with captures).
    using EmbeddedArtHandler =
        std::function<QCoro::Task<>(const QString &albumName, const QString &artistName, const QByteArray &picture)>;
    // Starts the artwork passes over the lists as they are now, not waited for.
    using ArtworkPasses = std::function<void(const AlbumList &albums, const ArtistList &artists)>;

    // None: a database of the library's own at LibraryDatabase::applicationFilePath().
    LibraryDatabase *database = nullptr;
    // None: a channel "orvanne" of the library's own, answered by the duration host.
    NativeHostChannel *hostChannel = nullptr;
    // None: TagLib. Shared with the worker threads that read large files.
    std::shared_ptr<const MetadataReader> metadataReader;
    // None: embedded pictures are not kept.
    EmbeddedArtHandler embeddedArtHandler;
    // None: no artwork is looked up after a build.
    ArtworkPasses artworkPasses;
    LibraryTiming timing;
};
