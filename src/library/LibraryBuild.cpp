#include "library/LibraryBuild.h"

#include "core/AwaitWithin.h"
#include "core/ErrorGuards.h"
#include "core/ErrorLines.h"
#include "core/FileStatus.h"
#include "core/OwnedTimers.h"
#include "core/PathRules.h"
#include "core/TaskGuard.h"
#include "library/FolderTreeWalk.h"
#include "library/SupportedAudio.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QDebug>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent>

namespace {
void log(const QString &line)
{
    qDebug().noquote() << line;
}

void logError(const QString &line)
{
    qCWarning(lumetraErrors).noquote() << line;
}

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

// One root as the enumeration sees it: its folders and supported files in listing order, and the
// failure that ended the listing early, if any. A root that is not there or cannot be opened (an
// unplugged drive, an unmounted share) is unreachable, which is not the same as empty.
struct RootListing
{
    struct Entry
    {
        bool isFolder;
        QString path;
    };
    std::vector<Entry> entries;
    std::optional<QString> error;
    bool reachable = true;
};

RootListing listRoot(const QString &root)
{
    RootListing listing;
    if (const QFileInfo info(root); !info.isDir() || !info.isReadable() || !info.isExecutable()) {
        listing.reachable = false;
        return listing;
    }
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
struct LibraryBuild::Run
{
    bool changedOnly = false;
    bool forceMetadata = false;
    QSet<QString> found;
    QHash<QString, SongPtr> existing;
    QStringList unreachableRoots;
    // The folders were walked: the rebuilt lists are handed to the artwork passes.
    bool lookUpArtwork = false;
};

LibraryBuild::LibraryBuild(LibraryLists &lists, LibraryMetadata &metadata, LibraryStore &store,
                           const LibraryFolders &folders, const LibraryTiming &timing,
                           LibraryParts::ArtworkPasses artworkPasses)
    : m_lists(lists), m_metadata(metadata), m_store(store), m_folders(folders), m_timing(timing),
      m_artworkPasses(std::move(artworkPasses)), m_scanQueue(timing.filePace),
      m_progressTimer(repeatingTimer(this, timing.progressInterval, &LibraryBuild::progressed))
{
}

void LibraryBuild::resetCounts()
{
    m_foundFolders = 0;
    m_foundFiles = 0;
    m_scannedFiles = 0;
}

void LibraryBuild::stopProgress()
{
    m_progressTimer->stop();
}

QCoro::Task<> LibraryBuild::run(bool changedOnly, bool forceMetadata)
{
    auto loadingCache = m_metadata.loadCache();
    co_await loadingCache;

    auto run = std::make_shared<Run>();
    run->changedOnly = changedOnly;
    run->forceMetadata = forceMetadata;
    for (const auto &song : m_lists.songs())
        run->existing.insert(song->path, song);

    co_await walkRoots(run);
    log(QStringLiteral("createLibrary scan done files=%1 scanned=%2 songs=%3")
            .arg(m_foundFiles)
            .arg(m_scannedFiles)
            .arg(m_lists.songs().size()));

    if (!run->found.isEmpty()) {
        const QSet<QString> kept = run->found | keepSongsOfUnreachableRoots(run->unreachableRoots);
        m_lists.keepOnly(kept);
        m_metadata.cache().retainOnly(kept);
        try {
            auto cleaning = m_store.database().deleteTracksNotIn(kept);
            co_await cleaning;
        } catch (...) {
            logError(QStringLiteral("DB cleanup failed: ") + ErrorGuards::describe(std::current_exception()));
        }
    }
    m_lists.rebuildDerivedLists();
    m_lists.filterAlbumsByGenre();
    // Only now: the rebuild makes new album and artist records, so passes started earlier would
    // fill in records that no list shows any more. On a later turn, not waited for.
    if (run->lookUpArtwork)
        QMetaObject::invokeMethod(this, [this] { startArtworkPasses(); }, Qt::QueuedConnection);

    m_lists.orderForDisplay();
}

QCoro::Task<> LibraryBuild::walkRoots(std::shared_ptr<Run> run)
{
    if (m_folders.paths().isEmpty())
        co_return;
    const QStringList roots = m_folders.roots();
    log(QStringLiteral("scan windows start roots=%1").arg(roots.size()));
    m_progressTimer->start();
    m_scanQueue.beginPacing();

    for (const auto &root : roots) {
        log(QStringLiteral("scan root ") + root);
        // The listing runs on a worker; the files are then handed out here in its order.
        auto listingRoot = QtConcurrent::run(listRoot, root);
        const RootListing listing = co_await listingRoot;
        if (!listing.reachable) {
            logError(QStringLiteral("Library folder not reachable, its songs are kept: ") + root);
            run->unreachableRoots.append(root);
            continue;
        }
        for (const auto &entry : listing.entries) {
            if (entry.isFolder) {
                ++m_foundFolders;
                continue;
            }
            if (m_foundFiles == 0)
                log(QStringLiteral("scan first file ") + entry.path);
            run->found.insert(entry.path);
            ++m_foundFiles;
            // A separate statement: GCC 12 destroys temporaries of a co_await expression twice.
            std::function<QCoro::Task<>()> scanThisFile = [this, run, path = entry.path] { return scanFile(run, path); };
            co_await m_scanQueue._enqueueScan(std::move(scanThisFile));
        }
        if (listing.error)
            logError(QStringLiteral("Error occurred: ") + *listing.error);
    }
    log(QStringLiteral("scan windows enumerate done totalFiles=%1 folders=%2").arg(m_foundFiles).arg(m_foundFolders));

    // Settle: wait while songs still arrive.
    for (;;) {
        const auto songsBefore = m_lists.songs().size();
        co_await QCoro::sleepFor(m_timing.settlePause);
        if (m_lists.songs().size() == songsBefore)
            break;
    }
    co_await m_scanQueue._drainScanQueue();
    m_progressTimer->stop();
    m_lists.filterAlbumsByGenre();
    try {
        auto flushing = m_store.flushUpserts();
        co_await flushing;
    } catch (...) {
        logError(QStringLiteral("DB flush failed: ") + ErrorGuards::describe(std::current_exception()));
    }
    run->lookUpArtwork = true;
}

QCoro::Task<> LibraryBuild::scanFile(std::shared_ptr<Run> run, QString path)
{
    try {
        auto statting = awaitWithin(QtConcurrent::run(existingFileStatus, path), m_timing.fileStatusGiveUp);
        std::optional<FileStatus> status = co_await statting;
        if (!status) {
            auto statAgain = QtConcurrent::run(&statusFallbackPool(), existingFileStatus, path);
            status = co_await statAgain;
        }
        const qint64 mtimeMs = status->mtimeMs;

        const _CachedMetadata *cached = run->forceMetadata ? nullptr : m_metadata.cache().find(path);
        if (cached && cached->mtimeMs == mtimeMs) {
            // An unchanged song of a changed-only build over a library stays as it is.
            if (!run->changedOnly || m_lists.songs().empty()) {
                auto adding = addSongFromCache(path, *cached);
                co_await adding;
            }
            ++m_scannedFiles;
            co_return;
        }

        auto reading = awaitWithin(m_metadata.retrieveMetadata(path), m_timing.tagReadGiveUp);
        MediaTags tags;
        try {
            tags = (co_await reading).value_or(substituteTags(path));
        } catch (...) {
            tags = substituteTags(path);
        }
        const std::optional<QString> genre = LibraryMetadata::normalizeGenre(tags.genre);
        const std::optional<QString> album = LibraryMetadata::deriveAlbumNameFromPath(path, tags.album);
        auto registering = m_metadata.registerEmbeddedAlbumArt(album, tags);
        co_await registering;
        qint64 fallbackDurationMs = 0;
        if (!tags.durationMs || *tags.durationMs < 1) {
            // The same give-up as the tags: a huge or hung file gets no length rather than a stuck build.
            auto probing = awaitWithin(m_metadata.probeDurationMs(path), m_timing.tagReadGiveUp);
            fallbackDurationMs = (co_await probing).value_or(0);
        }

        const auto existing = run->existing.constFind(path);
        SongPtr song;
        if (run->changedOnly && existing != run->existing.cend()) {
            song = LibraryMetadata::updateSongFromMetadata(**existing, album, fallbackDurationMs, genre, tags);
            m_lists.replaceSong(song);
            run->existing.insert(path, song);
        } else {
            song = m_metadata.addSongFromMetadata(album, fallbackDurationMs, path, genre, tags);
            if (run->changedOnly)
                run->existing.insert(path, song);
        }
        m_metadata.cache().insert(path, _CachedMetadata::fromMetadata(album, genre, tags, mtimeMs, path));
        m_metadata.scheduleCacheSave();
        m_store.scheduleUpsert(song, mtimeMs, status->size);
        ++m_scannedFiles;
    } catch (...) {
        logError(QStringLiteral("Scan error for ") + path + QStringLiteral(": ")
            + ErrorGuards::describe(std::current_exception()));
    }
}

// A cache entry as the song of a build that is filling the library: the duration probed when the
// entry has none, the album named after the folder when the entry has none.
QCoro::Task<> LibraryBuild::addSongFromCache(QString path, _CachedMetadata cached)
{
    std::optional<qint64> duration = cached.trackDuration;
    if (!duration || *duration < 1) {
        auto probing = m_metadata.probeDurationMs(path);
        duration = co_await probing;
    }
    _CachedMetadata entry = cached.copyWith(LibraryMetadata::deriveAlbumNameFromPath(path, cached.albumName),
                                            *duration >= 1 ? duration : cached.trackDuration);
    m_metadata.cache().insert(path, entry);
    m_metadata.addSongFromCached(entry);
}

void LibraryBuild::startArtworkPasses()
{
    if (!m_artworkPasses)
        return;
    // Each found picture changes a record in place; the artwork service announces it.
    m_artworkPasses(m_lists.albums(), m_lists.artists());
}

QSet<QString> LibraryBuild::keepSongsOfUnreachableRoots(const QStringList &roots)
{
    QSet<QString> kept;
    if (roots.isEmpty())
        return kept;
    const PathRules &rules = PathRules::host();
    QStringList rootKeys;
    for (const QString &root : roots)
        rootKeys.append(rules.comparisonKey(root));
    const auto underAnyRoot = [&](const QString &path) {
        const QString key = rules.comparisonKey(path);
        return std::any_of(rootKeys.cbegin(), rootKeys.cend(),
                           [&](const QString &rootKey) { return rules.isSameOrInside(key, rootKey); });
    };
    for (const auto &song : m_lists.songs())
        if (underAnyRoot(song->path))
            kept.insert(song->path);
    // A full build starts empty: the songs come back from the metadata cache.
    for (const auto &item : m_metadata.cache().items()) {
        if (!kept.contains(item.key) && underAnyRoot(item.key)) {
            m_metadata.addSongFromCached(item.entry);
            kept.insert(item.key);
        }
    }
    return kept;
}
