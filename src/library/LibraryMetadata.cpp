/*
 * Turns audio files into songs and remembers what was read from them. Tags are read on worker
 * threads, a duration can be asked of the host, and the results are made into songs that go into
 * the shared library lists together with their albums and artists. A cache of the same facts lets
 * a song be made without opening its file; it comes from stored rows or from a cache file, and is
 * written back on a single writer thread. Coroutines hand work to the workers and use the result
 * after resuming, so the cache itself is not touched by a worker.
 */
#include "library/LibraryMetadata.h"

#include "core/AppPaths.h"
#include "core/AtomicWrite.h"
#include "core/ErrorLines.h"
#include "core/PathRules.h"
#include "core/TaskGuard.h"
#include "library/GenreNames.h"

#include <QCoroFuture>
#include <QDebug>
#include <QThreadPool>
#include <QtConcurrent>

#include <cmath>
#include <utility>
#include <variant>

namespace {

// The text for an artist or album that nothing names. It is an ordinary name to the lists, so
// songs without artists gather under it.
const QString &unknownName()
{
    static const QString name = QStringLiteral("<unknown>");
    return name;
}

// One shared text for every song made on this platform.
const QString &platformName()
{
    static const QString name = AppPaths::hostPlatformName();
    return name;
}

// Cache saves run one after another on one thread, so the file always ends with the last snapshot.
QThreadPool &cacheWriter()
{
    // Allocated once and never deleted, so no destructor waits at exit for a write that is still
    // running.
    static QThreadPool *pool = [] {
        auto *writer = new QThreadPool;
        writer->setMaxThreadCount(1);
        return writer;
    }();
    return *pool;
}

// A tag duration counts from 1 ms up: with a fallback of 215000, a tag of 0 or none gives 215000,
// and a tag of 1 gives 1.
qint64 durationByRule(const MediaTags &tags, qint64 fallbackDurationMs)
{
    return tags.durationMs && *tags.durationMs >= 1 ? *tags.durationMs : fallbackDurationMs;
}

// An `albumName` of "" counts as given and is returned as it is; addSongFromMetadata then adds no
// album for the song.
QString albumOrUnknown(const std::optional<QString> &albumName, const MediaTags &tags)
{
    if (albumName)
        return *albumName;
    return tags.album ? *tags.album : unknownName();
}
}

// `lists` is held by reference and must outlive this object. Without a reader the TagLib one is
// used.
LibraryMetadata::LibraryMetadata(LibraryLists &lists, const NativeHostChannel &host,
                                 std::shared_ptr<const MetadataReader> reader, EmbeddedArtHandler embeddedArtHandler,
                                 const LibraryTiming &timing)
    : m_lists(lists), m_audioBackend(host),
      m_reader(reader ? std::move(reader) : std::make_shared<TagLibMetadataReader>()),
      m_embeddedArtHandler(std::move(embeddedArtHandler))
{
    // Starting a running timer again restarts its wait, so a burst of scheduleCacheSave calls ends
    // in one save, a full delay after the last of them.
    m_cacheSaveTimer.setSingleShot(true);
    m_cacheSaveTimer.setInterval(timing.cacheSaveDelay);
    connect(&m_cacheSaveTimer, &QTimer::timeout, this, [this] { spawnGuarded(saveCache()); });
}

MetadataCache &LibraryMetadata::cache()
{
    if (m_rowsForCache.empty())
        return m_cache;
    m_cache.clear();
    m_cache.reserve(static_cast<qsizetype>(m_rowsForCache.size()));
    // The exchange empties the kept rows while they are turned into entries, so the next call
    // finds none and returns the cache as it stands, with whatever was changed in it since. The
    // rows' memory is released after the loop.
    for (const DbTrack &row : std::exchange(m_rowsForCache, {})) {
        const Song &song = *row.song;
        m_cache.insert(song.path, _CachedMetadata{song.path, row.mtimeMs, song.trackName, song.artistNames,
                                                  song.albumName, song.trackDuration, song.genre});
    }
    return m_cache;
}

void LibraryMetadata::keepRowsForCache(std::vector<DbTrack> rows)
{
    // The old entries go first; with an empty `rows` the cache would otherwise keep them, since
    // cache() forms nothing from an empty list.
    clearCache();
    m_rowsForCache = std::move(rows);
}

void LibraryMetadata::clearCache()
{
    m_rowsForCache = {};
    m_cache.clear();
}

QCoro::Task<> LibraryMetadata::loadCache()
{
    qDebug().noquote() << "metadata cache load start";
    const QString path = MetadataCacheFile::path();
    auto reading = QtConcurrent::run([path] { return MetadataCacheFile::read(path); });
    const auto contents = co_await reading;
    if (!contents)
        co_return;
    if (contents->decoded) {
        // Drops the kept rows as well. If they stayed, the next cache() call would form the cache
        // from them and throw away the entries read here.
        clearCache();
        m_cache.reserve(static_cast<qsizetype>(contents->items.size()));
        for (const auto &item : contents->items)
            m_cache.insert(item.key, item.entry);
    }
    if (contents->error)
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Failed to load metadata cache: ") + *contents->error;
    else
        qDebug().noquote() << QStringLiteral("metadata cache load done entries=%1").arg(m_cache.size());
}

QCoro::Task<> LibraryMetadata::saveCache()
{
    const QString path = MetadataCacheFile::path();
    // The items are captured while this call still runs on the caller's thread, so the worker
    // writes a snapshot and later changes to the cache can't disturb it. Asking through cache()
    // also forms entries from rows not yet converted.
    auto writing = QtConcurrent::run(&cacheWriter(), [path, items = cache().items()]() -> std::optional<QString> {
        try {
            atomicWrite(path, MetadataCacheFile::serialize(items));
            return std::nullopt;
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
    });
    if (const auto error = co_await writing)
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Failed to save metadata cache: ") + *error;
}

void LibraryMetadata::scheduleCacheSave()
{
    m_cacheSaveTimer.start();
}

namespace {
// Tag reads have threads of their own, so a read stuck on a huge or hung file holds no thread
// anyone else waits for. Never destroyed: such a read cannot hold up the exit either.
QThreadPool &tagReadPool()
{
    static auto *pool = new QThreadPool;
    return *pool;
}
}

QCoro::Task<MediaTags> LibraryMetadata::retrieveMetadata(QString path)
{
    // Always on a worker: a file on a hung network share must never freeze the window. The failure
    // comes back as text: an exception would cross the thread as an anonymous one.
    auto reading = QtConcurrent::run(&tagReadPool(), [reader = m_reader, path]() -> std::variant<MediaTags, QString> {
        // The lambda holds its own share of the reader, so a read that outlasts this object still
        // has a live reader.
        try {
            return reader->read(path);
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
    });
    auto result = co_await reading;
    // Back on the caller's side the text becomes an exception again, so callers see a failed read
    // as a TagReadError.
    if (const QString *error = std::get_if<QString>(&result))
        throw TagReadError(error->toStdString());
    co_return std::get<MediaTags>(std::move(result));
}

std::optional<QString> LibraryMetadata::normalizeGenre(const std::optional<QString> &genre)
{
    return GenreNames::normalize(genre);
}

std::optional<QString> LibraryMetadata::deriveAlbumNameFromPath(const QString &path,
                                                                const std::optional<QString> &albumName)
{
    if (albumName && !albumName->isEmpty())
        return albumName;
    const QChar separator = PathRules::host().separator();
    const qsizetype nameStart = path.lastIndexOf(separator);
    // Without a folder name before the file there is nothing to derive: "song.mp3" gives -1 and
    // "/song.mp3" gives 0, and both return the name as it came.
    if (nameStart <= 0)
        return albumName;
    const QString parent = path.left(nameStart);
    // For "/music/Blue/01.mp3" the parent is "/music/Blue" and the result "Blue". A parent without
    // a separator gives -1 + 1 = 0, so all of it is the name.
    const QString folderName = parent.mid(parent.lastIndexOf(separator) + 1);
    return folderName.isEmpty() ? albumName : folderName;
}

QCoro::Task<qint64> LibraryMetadata::probeDurationMs(QString path)
{
    try {
        auto asking = m_audioBackend.durationSeconds(path);
        const std::optional<double> seconds = co_await asking;
        // Written as a negated comparison so that NaN is turned away too, as every comparison with
        // it is false.
        if (!seconds || !(*seconds > 0))
            co_return 0;
        const double milliseconds = *seconds * 1000;
        // The limit lies just below the largest qint64, about 9.22e18, so the rounding can't
        // overflow. 215.4 seconds give 215400, and 0.0004 seconds round to 0.
        co_return std::isfinite(milliseconds) && milliseconds < 9.0e18 ? static_cast<qint64>(std::llround(milliseconds)) : 0;
    } catch (...) {
        co_return 0;
    }
}

SongPtr LibraryMetadata::addSongFromMetadata(const std::optional<QString> &albumName, qint64 fallbackDurationMs,
                                             const QString &path, const std::optional<QString> &genre,
                                             const MediaTags &tags)
{
    auto song = std::make_shared<Song>();
    song->trackName = TrackNaming::titleOrFileName(tags.title, path);
    song->artistNames = TrackNaming::joinedArtists(tags).value_or(unknownName());
    song->albumName = albumOrUnknown(albumName, tags);
    song->trackDuration = durationByRule(tags, fallbackDurationMs);
    song->path = path;
    song->genre = genre;
    song->platform = platformName();
    m_lists.appendSong(song);

    if (!song->albumName->isEmpty()) {
        // The album is filed under the first artist only, while the song keeps all of them joined.
        // Without artists in the tags the song's own artist text is used.
        const bool hasTagArtist = tags.artists && !tags.artists->isEmpty();
        m_lists.addAlbum(*song->albumName,
                         hasTagArtist ? TrackNaming::firstArtistOf(tags.artists->front()) : *song->artistNames);
    }
    m_lists.addArtistsOf(song->artistNames);
    return song;
}

SongPtr LibraryMetadata::updateSongFromMetadata(const Song &existing, const std::optional<QString> &albumName,
                                                qint64 fallbackDurationMs, const std::optional<QString> &genre,
                                                const MediaTags &tags)
{
    // A new object rather than a change to `existing`, so whoever still holds the old song sees it
    // unchanged. The path stays the same, which lets LibraryLists::replaceSong find the entry to
    // swap.
    auto song = std::make_shared<Song>();
    song->trackName = TrackNaming::titleOrFileName(tags.title, existing.path);
    song->artistNames = TrackNaming::joinedArtists(tags).value_or(unknownName());
    song->albumName = albumOrUnknown(albumName, tags);
    song->albumId = existing.albumId;
    song->trackNumber = existing.trackNumber;
    song->trackDuration = durationByRule(tags, fallbackDurationMs);
    song->path = existing.path;
    song->genre = genre;
    song->imageUrl = existing.imageUrl;
    song->smallImageUrl = existing.smallImageUrl;
    song->platform = platformName();
    return song;
}

// Makes the song without opening the file. Unlike addSongFromMetadata it leaves absent artists
// absent, so no artist is added for them, though the album still goes under the unknown name.
void LibraryMetadata::addSongFromCached(const _CachedMetadata &entry)
{
    auto song = std::make_shared<Song>();
    song->trackName = entry.trackName;
    song->artistNames = entry.artistNames;
    song->albumName = deriveAlbumNameFromPath(entry.path, entry.albumName);
    song->trackDuration = entry.trackDuration;
    song->path = entry.path;
    song->genre = entry.genre;
    song->platform = platformName();
    m_lists.appendSong(song);

    if (song->albumName && !song->albumName->isEmpty()) {
        const bool hasArtists = song->artistNames && !song->artistNames->isEmpty();
        m_lists.addAlbum(*song->albumName, hasArtists ? TrackNaming::firstArtistOf(*song->artistNames) : unknownName());
    }
    m_lists.addArtistsOf(song->artistNames);
}

// The parameters are taken by value because the coroutine may resume after the caller's own
// arguments are gone.
QCoro::Task<> LibraryMetadata::registerEmbeddedAlbumArt(std::optional<QString> albumName, MediaTags tags)
{
    if (tags.picture.isEmpty())
        co_return;
    // A given `albumName` wins even when it is "", and then no picture is registered.
    const std::optional<QString> album = albumName ? albumName : tags.album;
    if (!album || album->isEmpty())
        co_return;

    QString artist;
    // The album artist comes first, so that tracks with different performers file their picture
    // under one album. A blank one counts as absent.
    if (tags.albumArtist && !tags.albumArtist->trimmed().isEmpty())
        artist = tags.albumArtist->trimmed();
    else if (tags.artists && !tags.artists->isEmpty())
        artist = TrackNaming::firstArtistOf(tags.artists->front()).trimmed();
    else
        artist = unknownName();
    if (artist.isEmpty() || !m_embeddedArtHandler)
        co_return;

    // The handler takes its texts by reference. Named locals live in the coroutine's frame until
    // the wait below is over, where a temporary would be gone before it.
    const QString albumKey = album->trimmed();
    auto registering = m_embeddedArtHandler(albumKey, artist, tags.picture);
    co_await registering;
}
