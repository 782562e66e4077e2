/*
 * Fills in missing album covers and artist images, trying the local caches before the online
 * catalog. init() comes first: it sets the folders, loads both caches and gets the token, without
 * which a lookup ends at the cache. A pass turns records into items and sends them one by one
 * through the shared fetch queue to _lookUp(), which writes the result into the record and the
 * cache; a signal then announces the record. Embedded pictures enter the same album cache as local
 * paths, so later lookups find them there.
 */
#include "artwork/ArtworkService.h"

#include "core/AppPaths.h"
#include "core/Constants.h"
#include "core/ErrorGuards.h"
#include "core/ErrorLines.h"
#include "core/PathRules.h"
#include "core/Preferences.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QUrl>

#include <exception>

namespace {
constexpr std::size_t kCacheCapacity = 2000;
constexpr int kLookupsAtOnce = 3;
constexpr qint64 kTokenLifetimeSeconds = 14688000; // 170 days

// An empty text counts as no artwork, so a record holding one is still looked up or filled.
bool hasText(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

// Call this from inside a catch block: it describes the exception being handled at that moment.
void logFailure(const QString &prefix)
{
    qCWarning(lumetraErrors).noquote() << prefix + ErrorGuards::describe(std::current_exception());
}
}

// The later members read m_timing and not the parameter, which has been moved from by then. This
// relies on m_timing being declared before them in the class.
ArtworkService::ArtworkService(Preferences &preferences, ArtworkTiming timing, QObject *parent)
    : QObject(parent),
      m_preferences(preferences),
      m_timing(std::move(timing)),
      m_artworks(kCacheCapacity, m_timing.saveDelay, this),
      m_artistImages(kCacheCapacity, m_timing.saveDelay, this),
      m_catalog(m_timing.tokenTimeout, m_timing.catalogTimeout),
      m_fetches(kLookupsAtOnce, this)
{
}

QCoro::Task<> ArtworkService::init()
{
    // Arguments are named before each co_await: GCC 12 mishandles some temporaries that live
    // across a suspension.
    _getFiles();
    const QString artworkFile = QDir(m_cacheDir).filePath(QStringLiteral("artworks.json"));
    const QString artistFile = QDir(m_cacheDir).filePath(QStringLiteral("artistImages.json"));
    co_await m_artworks.load(artworkFile);
    co_await m_artistImages.load(artistFile);
    co_await _getMusicToken();
}

void ArtworkService::_getFiles()
{
    m_cacheDir = AppPaths::applicationSupport() + QStringLiteral("/artwork_cache");
    const QString embeddedDir = m_cacheDir + QStringLiteral("/embedded");
    if (!QDir().mkpath(embeddedDir))
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Cannot create the artwork folder ") + embeddedDir;
    // Set even when the folder could not be created: a later store then fails on its own and is
    // logged there. A non-empty folder also tells registerEmbeddedAlbumArt() that this step has
    // run.
    m_embedded.setFolder(embeddedDir);
}

// Leaves m_musicToken empty unless a stored token is still valid or the endpoint gives a new one.
// A refused request leaves the stored preferences untouched, and an exception is logged here, so
// init() still completes.
QCoro::Task<> ArtworkService::_getMusicToken()
{
    m_musicToken.reset();
    const QString tokenBase = Constants::tokenBase();
    if (tokenBase.isEmpty())
        co_return; // no token endpoint configured: cached and embedded art only
    const auto expiry = m_preferences.appleMusicTokenExpiration();
    // An expiry still ahead means no request at all: a token obtained now serves the starts of the
    // next 170 days.
    if (expiry && *expiry > QDateTime::currentDateTime()) {
        m_musicToken = m_preferences.appleMusicToken();
        co_return;
    }
    try {
        const CatalogClient::TokenAnswer answer = co_await m_catalog.requestToken(tokenBase);
        if (!answer.accepted)
            co_return;
        m_musicToken = answer.token;
        m_preferences.setAppleMusicToken(answer.token);
        // Without a token the old expiry stays, so the next start asks again.
        if (answer.token)
            m_preferences.setAppleMusicTokenExpiration(QDateTime::currentDateTime().addSecs(kTokenLifetimeSeconds));
    } catch (...) {
        logFailure(QStringLiteral("Error getting music token: "));
    }
}

// One template serves albums and artists, with pointers to members naming the artwork field and
// the lookup to call. Each closure holds its own shared pointer, so a record dropped from the
// library during a pass stays alive until the pass is done. Null records are left out.
template <typename Record>
std::vector<ArtworkService::PassItem> ArtworkService::_passItems(const std::vector<std::shared_ptr<Record>> &records,
                                                                 std::optional<QString> Record::*artwork,
                                                                 RecordLookup<Record> lookup)
{
    std::vector<PassItem> items;
    items.reserve(records.size());
    for (const auto &record : records) {
        if (record)
            items.push_back({[record, artwork] { return !hasText((*record).*artwork); },
                             [this, record, lookup] { return (this->*lookup)(record); }});
    }
    return items;
}

QCoro::Task<> ArtworkService::fetchAlbumsArtwork(AlbumList albums, ProgressCallback onProgress)
{
    auto items = _passItems(albums, &Album::albumArt, &ArtworkService::_fetchAlbumArtwork);
    PassRules rules{10, m_timing.albumPause, QStringLiteral("Error fetching album artwork: ")};
    co_await _runPass(std::move(items), std::move(onProgress), std::move(rules));
}

QCoro::Task<> ArtworkService::fetchArtistImages(ArtistList artists, ProgressCallback onProgress)
{
    auto items = _passItems(artists, &Artist::imageUrl, &ArtworkService::_fetchArtistImage);
    PassRules rules{15, m_timing.artistPause, QStringLiteral("Error fetching artist images: ")};
    co_await _runPass(std::move(items), std::move(onProgress), std::move(rules));
}

// The parameters are taken by value because the coroutine outlives the caller's expressions: the
// items must stay in its frame across every suspension. The catch surrounds the whole loop, so an
// exception from a lookup, the progress callback or a pause ends the pass.
QCoro::Task<> ArtworkService::_runPass(std::vector<PassItem> items, ProgressCallback onProgress, PassRules rules)
{
    try {
        int counted = 0;
        for (const PassItem &item : items) {
            // Checked on arrival: another pass may have found this record's artwork meanwhile.
            if (!item.needsLookup())
                continue;
            // Awaited before the next item starts, so one pass has one lookup under way at a time;
            // the queue's limit of three comes into play when several passes overlap.
            co_await _enqueueFetch(item.lookup);
            ++counted;
            if (onProgress)
                onProgress();
            // Skipped records do not count. With a pause every 10, a pass of 40 albums of which 25
            // need a lookup pauses after the 10th and the 20th lookup.
            if (counted % rules.pauseEvery == 0)
                co_await m_timing.pause(rules.pause);
        }
    } catch (...) {
        logFailure(rules.errorPrefix);
    }
}

QCoro::Task<> ArtworkService::_enqueueFetch(FetchQueue::Lookup lookup)
{
    co_await m_fetches.run(std::move(lookup));
}

QCoro::Task<> ArtworkService::_fetchAlbumArtwork(AlbumPtr album)
{
    if (album->albumName.isEmpty())
        co_return;
    QString key = _generateArtworkKey(album->albumName, album->artistNames);
    QString term = album->albumName + u' ' + album->artistNames;
    // The last argument is a reference into the record. The album pointer held in this frame keeps
    // it valid while _lookUp() is suspended.
    co_await _lookUp(m_artworks, std::move(key), CatalogClient::Kind::Album, std::move(term), album->albumArt);
    if (album->albumArt)
        Q_EMIT albumArtworkFound(album);
}

QCoro::Task<> ArtworkService::_fetchArtistImage(ArtistPtr artist)
{
    if (artist->name.isEmpty())
        co_return;
    // The name serves as both the cache key and the search term.
    co_await _lookUp(m_artistImages, artist->name, CatalogClient::Kind::Artist, artist->name, artist->imageUrl);
    if (artist->imageUrl)
        Q_EMIT artistImageFound(artist);
}

QCoro::Task<> ArtworkService::_lookUp(JsonMapCache &cache, QString key, CatalogClient::Kind kind, QString term,
                                      std::optional<QString> &target)
{
    // The cache comes before the token check, so known artwork is still found without a token.
    if (auto cached = cache.value(key)) {
        target = std::move(cached);
        co_return;
    }
    if (!m_musicToken)
        co_return;
    // None leaves the record as it was: it is asked again on the next pass.
    QString catalogBase = Constants::catalogBase();
    const auto url = co_await m_catalog.searchArtwork(std::move(catalogBase), kind, std::move(term), *m_musicToken);
    if (!url)
        co_return;
    // Stored only after a hit. A search without a result leaves no entry that would block later
    // attempts.
    cache.insert(key, *url);
    target = url;
}

QCoro::Task<std::optional<QString>> ArtworkService::registerEmbeddedAlbumArt(QString albumName, QString artistText,
                                                                              QByteArray bytes)
{
    if (albumName.isEmpty() || artistText.isEmpty() || bytes.isEmpty() || m_embedded.folder().isEmpty())
        co_return std::nullopt;
    const QString key = _generateArtworkKey(albumName, artistText);
    // A picture already kept as a local file wins and the new bytes are dropped. A stored web
    // address does not count, so the embedded picture takes its place.
    if (auto stored = m_artworks.value(key); stored && _isLocalPath(*stored))
        co_return stored;
    try {
        QString fileName = EmbeddedArtStore::fileNameFor(key);
        const QString path = co_await m_embedded.store(std::move(fileName), std::move(bytes));
        m_artworks.insert(key, path); // replaces a catalog URL stored under the key
        co_return path;
    } catch (...) {
        logFailure(QStringLiteral("Error storing embedded album art: "));
        co_return std::nullopt;
    }
}

void ArtworkService::fillFromCaches(const AlbumList &albums, const ArtistList &artists)
{
    _fillFromCache(
        albums, m_artworks, &Album::albumArt,
        [](const Album &album) { return _generateArtworkKey(album.albumName, album.artistNames); },
        &ArtworkService::albumArtworkFound);
    _fillFromCache(
        artists, m_artistImages, &Artist::imageUrl, [](const Artist &artist) { return artist.name; },
        &ArtworkService::artistImageFound);
}

// Runs without suspending, and sets the field before the signal, so a directly connected slot
// already sees the artwork. Records that have artwork are neither changed nor announced.
template <typename Record, typename KeyOf>
void ArtworkService::_fillFromCache(const std::vector<std::shared_ptr<Record>> &records, const JsonMapCache &cache,
                                    std::optional<QString> Record::*artwork, KeyOf keyOf,
                                    void (ArtworkService::*found)(const std::shared_ptr<Record> &))
{
    for (const auto &record : records) {
        if (!record || hasText((*record).*artwork))
            continue;
        if (auto cached = cache.value(keyOf(*record))) {
            (*record).*artwork = std::move(cached);
            Q_EMIT(this->*found)(record);
        }
    }
}

// An album key without a cache entry falls through to the artist image, just as a song without an
// album key does.
std::optional<QString> ArtworkService::getSongArtwork(const Song &song) const
{
    const SongArtworkKeys keys = SongArtworkKeys::of(song);
    if (keys.albumKey) {
        if (auto artwork = m_artworks.value(*keys.albumKey))
            return artwork;
    }
    return keys.leadArtist ? m_artistImages.value(*keys.leadArtist) : std::nullopt;
}

// Catalog lookups, embedded pictures and the filling from caches all build album keys here, so
// they meet in the same entry. A change to the key form orphans the entries already saved.
QString ArtworkService::_generateArtworkKey(const QString &albumName, const QString &artistText)
{
    return SongArtworkKeys::albumKeyOf(albumName, artistText);
}

bool ArtworkService::_isLocalPath(const QString &text)
{
    // A "file" URI passes by its scheme in either letter case. Text such as "/covers/a.jpg" has no
    // scheme and is decided by the path rules.
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
        return true;
    return PathRules::host().isAbsolute(text);
}
