/*
 * Builds the song library from the chosen folders. createLibrary runs one build at a time and
 * remembers requests that come meanwhile. _buildLibrary empties or loads the old lists, scans the
 * folders, drops songs whose files are gone and rebuilds the derived lists. The scan lists each
 * root on a worker thread and queues a _scanFile per supported file, which reuses the cached
 * metadata when the modification time matches and reads the tags otherwise. A shared BuildRun
 * carries the build's options, the found paths and the earlier songs between these steps.
 */
#include "providers/LibraryProvider.h"

#include "app/ErrorGuards.h"
#include "app/TaskGuard.h"
#include "interfaces/PlayerProvider.h"
#include "core/AwaitWithin.h"
#include "core/FileStatus.h"
#include "providers/FolderTreeWalk.h"
#include "providers/SupportedAudio.h"
#include "services/ArtworkService.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QDebug>
#include <QThreadPool>
#include <QtConcurrent>

namespace {
void log(const QString &line)
{
    qDebug().noquote() << line;
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Throws for a missing file, so that _scanFile gives up on that file instead of storing a song
// with an empty status.
FileStatus existingFileStatus(const QString &path)
{
    const FileStatus status = FileStatus::of(path);
    if (!status.exists)
        throw std::runtime_error("the file's status cannot be read");
    return status;
}

// After the 3-second give-up the status is read without a limit, on threads of its own, so a
// pool kept busy by slow tag reads cannot hold it up and the UI thread never waits on the disk.
QThreadPool &statusFallbackPool()
{
    static QThreadPool pool;
    return pool;
}

// What a file's song is made of when its tags cannot be read in time or at all.
MediaTags substituteTags(const QString &path)
{
    MediaTags tags;
    tags.title = TrackNaming::fileNameWithoutExtension(path);
    tags.artists = QStringList{QStringLiteral("<unknown>")};
    tags.album = QStringLiteral("<unknown>");
    return tags;
}

// Does nothing when no song has the path, so a song the filtered list leaves out is not brought
// into it.
void replaceFirstWithPath(SongList &songs, const SongPtr &song)
{
    const auto found = findByPath(songs, song->path);
    if (found != songs.end())
        *found = song;
}

// One root as the enumeration sees it: its folders and supported files in listing order, and the
// failure that ended the listing early, if any.
struct RootListing
{
    struct Entry
    {
        bool isFolder;
        QString path;
    };
    std::vector<Entry> entries;
    std::optional<QString> error;
};

RootListing listRoot(const QString &root)
{
    RootListing listing;
    // Folders and files gathered before a failure stay in the listing beside its error.
    listing.error = FolderTreeWalk::walk(root, [&listing](const FolderTreeWalk::Entry &entry) {
        if (entry.kind == FolderTreeWalk::Kind::Folder)
            listing.entries.push_back({true, entry.path});
        else if (entry.kind == FolderTreeWalk::Kind::File && SupportedAudio::isSupportedFile(entry.path, entry.size))
            listing.entries.push_back({false, entry.path});
        return true;
    });
    return listing;
}
}

// The state one build shares with its per-file tasks.
struct LibraryProvider::BuildRun
{
    // Keep the songs of unchanged files and replace those of changed ones, instead of starting
    // from an empty library.
    bool changedOnly = false;
    // Skips the cache lookup, so tags are read again even where the modification time matches.
    bool forceMetadata = false;
    // Paths seen on disk in this build; songs and cache entries outside it are dropped.
    QSet<QString> found;
    // The songs known before the scan, by path. Changed-only scans keep it up to date with their
    // new records.
    QHash<QString, SongPtr> existing;
};

QCoro::Task<> LibraryProvider::createLibrary(bool changedOnly, bool forceMetadata)
{
    // Requests made during a build fold into one follow-up, started when this build ends.
    if (isScanning) {
        queuedScan = true;
        queuedChangedOnly = queuedChangedOnly || changedOnly;
        co_return;
    }
    log(QStringLiteral("createLibrary start changedOnly=%1 folders=%2").arg(flag(changedOnly)).arg(m_folderPaths.size()));
    scanStartedAt = std::chrono::steady_clock::now();
    libraryLoaded = false;
    // Set before the first suspension, so a call made while this one waits takes the branch above.
    isScanning = true;
    foundFolders = 0;
    foundFiles = 0;
    scannedFiles = 0;

    // The failure stops here, so the flags below are reset after a failed build too; otherwise
    // `isScanning` would stay true and later requests would be queued for good.
    try {
        co_await _buildLibrary(changedOnly, forceMetadata);
    } catch (...) {
        log(QStringLiteral("ERROR (createLibrary): ") + ErrorGuards::describe(std::current_exception()));
        log(ErrorGuards::currentStackTrace());
        progressTimer->stop(); // the failure may have come before the enumeration stopped it
    }

    libraryLoaded = true;
    isScanning = false;
    expectedFiles.reset();
    auto savingCache = _saveMetadataCache();
    co_await savingCache;
    // Stays true through the build, which reads it for the rebind request and the library dialog.
    firstLoad = false;
    log(QStringLiteral("createLibrary end songs=%1").arg(allSongList.size()));
    _updateFolderWatchers();
    if (rescanAfterScan) {
        rescanAfterScan = false;
        _startBuildSoon(true);
    }
    Q_EMIT changed();
    // If both follow-ups are due, the second call normally finds the first one scanning and is
    // queued behind it.
    if (queuedScan) {
        const bool queuedIsChangedOnly = queuedChangedOnly;
        queuedScan = false;
        queuedChangedOnly = false;
        _startBuildSoon(queuedIsChangedOnly);
    }
}

// Starts the build on a later turn of the event loop, after the calling coroutine has moved on.
// With `this` as context, Qt drops the call if the object is destroyed first.
void LibraryProvider::_startBuildSoon(bool changedOnly)
{
    QMetaObject::invokeMethod(
        this, [this, changedOnly] { spawnGuarded(createLibrary(changedOnly)); }, Qt::QueuedConnection);
}

QCoro::Task<> LibraryProvider::_buildLibrary(bool changedOnly, bool forceMetadata)
{
    if (!changedOnly) {
        cleanLibraryCache();
        log(QStringLiteral("createLibrary cache cleared"));
    } else if (allSongList.empty()) {
        auto loading = _loadLibraryFromDatabaseOrLegacy();
        co_await loading;
        log(QStringLiteral("createLibrary loaded from db/legacy (changedOnly)"));
    }
    // Must be loaded before the scan, since each file is looked up in it.
    auto loadingCache = _loadMetadataCache();
    co_await loadingCache;

    auto run = std::make_shared<BuildRun>();
    run->changedOnly = changedOnly;
    run->forceMetadata = forceMetadata;
    // Filled after the load above, so songs restored from the database count as known.
    for (const auto &song : allSongList)
        run->existing.insert(song->path, song);

    co_await _loadLocalFoldersWindowsInternal(run);
    log(QStringLiteral("createLibrary scan done files=%1 scanned=%2 songs=%3")
            .arg(foundFiles)
            .arg(scannedFiles)
            .arg(allSongList.size()));

    // With nothing found (an unreadable drive, say) the songs and the cache stay.
    if (!run->found.isEmpty()) {
        _removeMissingSongs(run->found);
        metadataCache.retainOnly(run->found);
    }
    // Comes after the pruning, so that artists and albums are formed without the removed songs.
    _rebuildDerivedLists();
    filterAlbumsByGenre();

    // A database failure is only logged, so the sorting, the rebind request and the counts below
    // still happen.
    try {
        auto cleaning = libraryDatabase->deleteTracksNotIn(run->found);
        co_await cleaning;
    } catch (...) {
        log(QStringLiteral("DB cleanup failed: ") + ErrorGuards::describe(std::current_exception()));
    }

    if (!allSongList.empty()) {
        sortTrackNameAscending();
        sortArtists(ArtistsSorted::ascending);
    }
    // Drops any genre restriction of the artists until the next filter change.
    filteredArtistList = artistList;
    getGenres();

    // Sent after the sorting, so receivers get the songs in their final order.
    Q_EMIT currentSongRebindRequested(allSongList, !firstLoad);

    if (firstLoad && allSongList.empty())
        showLibraryDialog = true;
    songCount = qint64(allSongList.size());
    _recordScanRate();
    _storeLastScanSummary();
}

QCoro::Task<> LibraryProvider::_loadLocalFoldersWindowsInternal(std::shared_ptr<BuildRun> run)
{
    if (m_folderPaths.isEmpty())
        co_return;
    const QStringList roots = _dedupeRootFolders(m_folderPaths);
    log(QStringLiteral("scan windows start roots=%1").arg(roots.size()));
    // Stopped after the drain below, or by createLibrary when something throws in between.
    progressTimer->start();
    scanQueue.beginPacing();

    for (const auto &root : roots) {
        log(QStringLiteral("scan root ") + root);
        // The listing runs on a worker; the files are then handed out here in its order.
        auto listingRoot = QtConcurrent::run(listRoot, root);
        const RootListing listing = co_await listingRoot;
        for (const auto &entry : listing.entries) {
            if (entry.isFolder) {
                ++foundFolders;
                continue;
            }
            if (foundFiles == 0)
                log(QStringLiteral("scan first file ") + entry.path);
            // Recorded before the scan, so a file that exists but fails to scan still counts as
            // found and keeps its earlier song.
            run->found.insert(entry.path);
            ++foundFiles;
            // A separate statement: GCC 12 destroys temporaries of a co_await expression twice.
            std::function<QCoro::Task<>()> scanThisFile = [this, run, path = entry.path] { return _scanFile(run, path); };
            // The task owns its path and a share of `run`: `entry` dies with this root's listing,
            // perhaps before the scan has finished.
            co_await scanQueue._enqueueScan(std::move(scanThisFile));
        }
        // A failed listing does not end the build: the files listed before the failure are already
        // queued, and the next root follows.
        if (listing.error)
            log(QStringLiteral("Error occurred: ") + *listing.error);
    }
    log(QStringLiteral("scan windows enumerate done totalFiles=%1 folders=%2").arg(foundFiles).arg(foundFolders));

    // Settle: wait while songs still arrive.
    for (;;) {
        // With 120 songs before a pause and 150 after, it waits again; 150 and 150 ends it. Songs
        // replaced in place do not change the count, so the queue is still drained afterwards.
        const auto songsBefore = allSongList.size();
        co_await QCoro::sleepFor(m_timing.settlePause);
        if (allSongList.size() == songsBefore)
            break;
    }
    co_await scanQueue._drainScanQueue();
    progressTimer->stop();
    filterAlbumsByGenre();
    try {
        auto flushing = _flushDbUpserts();
        co_await flushing;
    } catch (...) {
        log(QStringLiteral("DB flush failed: ") + ErrorGuards::describe(std::current_exception()));
    }

    // On a later turn, so the passes see the lists this build rebuilds meanwhile.
    QMetaObject::invokeMethod(this, [this] { _startArtworkPasses(); }, Qt::QueuedConnection);
}

// Turns one file into a song, a cache entry and a database row. The parameters are taken by value
// because the coroutine must own them across its awaits. A failure is logged and ends this file
// alone.
QCoro::Task<> LibraryProvider::_scanFile(std::shared_ptr<BuildRun> run, QString path)
{
    try {
        auto statting = awaitWithin(QtConcurrent::run(existingFileStatus, path), m_timing.fileStatusGiveUp);
        std::optional<FileStatus> status = co_await statting;
        // Empty means the time limit passed. A status that cannot be read throws instead and goes
        // to the outer catch without a second try.
        if (!status) {
            auto statAgain = QtConcurrent::run(&statusFallbackPool(), existingFileStatus, path);
            status = co_await statAgain;
        }
        // Read before the tags: if the file changes while they are read, the entry keeps the older
        // time, and the next scan sees a mismatch and reads it again.
        const qint64 mtimeMs = status->mtimeMs;

        const _CachedMetadata *cached = run->forceMetadata ? nullptr : metadataCache.find(path);
        if (cached && cached->mtimeMs == mtimeMs) {
            // An unchanged song of a changed-only build over a library stays as it is.
            if (!run->changedOnly || allSongList.empty()) {
                // The entry is copied into the call, which suspends and then replaces that entry
                // in the cache.
                auto adding = _addSongFromCache(path, *cached);
                co_await adding;
            }
            ++scannedFiles;
            co_return;
        }

        auto reading = awaitWithin(_retrieveMetadata(path), m_timing.tagReadGiveUp);
        MediaTags tags;
        try {
            // A timeout yields no value and a failed read throws; both end in a song titled after
            // its file name.
            tags = (co_await reading).value_or(substituteTags(path));
        } catch (...) {
            tags = substituteTags(path);
        }
        const std::optional<QString> genre = _normalizeGenre(tags.genre);
        const std::optional<QString> album = _deriveAlbumNameFromPath(path, tags.album);
        auto registering = _registerEmbeddedAlbumArt(album, tags);
        co_await registering;
        qint64 fallbackDurationMs = 0;
        // Probing is an extra pass over the file, so it is kept for tags with no duration or one
        // below 1 ms.
        if (!tags.durationMs || *tags.durationMs < 1) {
            auto probing = _probeDurationMs(path);
            fallbackDurationMs = co_await probing;
        }

        // Looked up after the last await: another scan may insert into this hash while this one is
        // suspended, which can invalidate an iterator.
        const auto existing = run->existing.constFind(path);
        SongPtr song;
        if (run->changedOnly && existing != run->existing.cend()) {
            song = _updateSongFromMetadata(**existing, album, fallbackDurationMs, genre, tags);
            // The update makes a new record, so both lists must swap their pointer or they would
            // show different versions of the song.
            replaceFirstWithPath(allSongList, song);
            replaceFirstWithPath(*filteredSongList, song);
            run->existing.insert(path, song);
        } else {
            song = _addSongFromMetadata(album, fallbackDurationMs, path, genre, tags);
            if (run->changedOnly)
                run->existing.insert(path, song);
        }
        metadataCache.insert(path, _CachedMetadata::fromMetadata(album, genre, tags, mtimeMs, path));
        _scheduleCacheSave();
        _scheduleDbUpsert(song, mtimeMs, status->size);
        // Counted last, so failures are left out: of ten files with one failing, ten are found and
        // nine scanned.
        ++scannedFiles;
    } catch (...) {
        log(QStringLiteral("Scan error for ") + path + QStringLiteral(": ")
            + ErrorGuards::describe(std::current_exception()));
    }
}

// A cache entry as the song of a build that is filling the library: the duration probed when the
// entry has none, the album named after the folder when the entry has none.
QCoro::Task<> LibraryProvider::_addSongFromCache(QString path, _CachedMetadata cached)
{
    std::optional<qint64> duration = cached.trackDuration;
    if (!duration || *duration < 1) {
        auto probing = _probeDurationMs(path);
        duration = co_await probing;
    }
    // A probed duration replaces the cached one only when it is at least 1 ms: with none cached, a
    // probe of 215000 is stored, while a probe of 0 leaves it unset.
    _CachedMetadata entry = cached.copyWith(_deriveAlbumNameFromPath(path, cached.albumName),
                                            *duration >= 1 ? duration : cached.trackDuration);
    // Written back so that the next build finds the duration and need not probe again.
    metadataCache.insert(path, entry);
    _addSongFromCached(entry);
}

void LibraryProvider::_startArtworkPasses()
{
    const auto notify = [this] { Q_EMIT changed(); };
    // Both passes are started without waiting for either; each gets the callback that announces
    // changes to the views.
    spawnGuarded(ArtworkService::i()->fetchArtistImages(artistList, notify));
    spawnGuarded(ArtworkService::i()->fetchAlbumsArtwork(albums, notify));
}

void LibraryProvider::_removeMissingSongs(const QSet<QString> &found)
{
    const auto missing = [&found](const SongPtr &song) { return !found.contains(song->path); };
    // With a and c found, the songs a, b, c become a, c, in the same order, in both lists.
    std::erase_if(allSongList, missing);
    std::erase_if(*filteredSongList, missing);
}

// Empties the lists and selections but not `metadataCache`, so a full build without
// `forceMetadata` still takes unchanged files from it.
void LibraryProvider::cleanLibraryCache()
{
    allSongList.clear();
    // Clears the list behind the pointer rather than replacing it, so anyone sharing that list
    // sees it emptied.
    filteredSongList->clear();
    artistList.clear();
    filteredArtistList.clear();
    albums.clear();
    filteredAlbums.clear();
    // Reset together with the showing flags, so no view stays open on an album or artist of the
    // emptied library.
    selectedAlbum.reset();
    selectedArtist.reset();
    showingAlbumSongs = false;
    showingArtistSongs = false;
    genreFilterActive = false;
}
