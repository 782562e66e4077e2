#pragma once

#include "artwork/CatalogClient.h"
#include "artwork/EmbeddedArtStore.h"
#include "artwork/FetchQueue.h"
#include "artwork/JsonMapCache.h"
#include "records/Album.h"
#include "records/Artist.h"
#include "records/Song.h"
#include "records/SongArtwork.h"

#include <QByteArray>
#include <QCoroTask>
#include <QCoroTimer>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The waits of the artwork service; tests shorten them so that nothing waits real seconds.
class Preferences;

struct ArtworkTiming
{
    std::chrono::milliseconds tokenTimeout{15000};
    std::chrono::milliseconds catalogTimeout{10000};
    std::chrono::milliseconds albumPause{150};  // after every 10th album of a pass
    std::chrono::milliseconds artistPause{250}; // after every 15th artist of a pass
    std::chrono::milliseconds saveDelay{1000};  // from the last change of a cache to its save
    // How a pass pauses; tests may record the pauses instead of sleeping.
    std::function<QCoro::Task<>(std::chrono::milliseconds)> pause = [](std::chrono::milliseconds duration) {
        return QCoro::sleepFor(duration);
    };
};

// Finds album covers and artist images: from its two caches, from pictures embedded in audio files,
// and from the online catalog with a token of the product's token endpoint. Everything runs on the
// UI thread; files are read and written on workers.
class ArtworkService : public QObject
{
    Q_OBJECT

public:
    using ProgressCallback = std::function<void()>;

    // `main` makes the one of the run; tests make their own to stand for separate runs.
    explicit ArtworkService(Preferences &preferences, ArtworkTiming timing = {}, QObject *parent = nullptr);

    // Prepares the cache folders, loads both caches and obtains the token; never fails.
    QCoro::Task<> init();

    // A pass over the albums (the list is taken as it is now; the records are updated in place):
    // each album without artwork is looked up, then counted with a call of `onProgress`. The first
    // failure ends the pass and is written to the debug console; the task itself never fails.
    QCoro::Task<> fetchAlbumsArtwork(AlbumList albums, ProgressCallback onProgress = {});
    // The same over artists without an image.
    QCoro::Task<> fetchArtistImages(ArtistList artists, ProgressCallback onProgress = {});

    // Keeps an album picture taken from an audio file as a local file, once per file name, and
    // records it as the album's artwork. Returns the file's path, or none for an empty name or
    // artist, an empty picture or a picture that could not be stored.
    QCoro::Task<std::optional<QString>> registerEmbeddedAlbumArt(QString albumName, QString artistText,
                                                                 QByteArray bytes);

    // Gives the records without artwork what the caches hold for them, without any catalog request,
    // and announces each one filled in: a library loaded at start-up shows its covers before any pass.
    void fillFromCaches(const AlbumList &albums, const ArtistList &artists);

    // The artwork of a song from the caches alone: its album's, else its lead artist's image.
    std::optional<QString> getSongArtwork(const Song &song) const;

    static QString _generateArtworkKey(const QString &albumName, const QString &artistText);
    // A "file" URI or an absolute path of this system.
    static bool _isLocalPath(const QString &text);

Q_SIGNALS:
    // A pass has set the record's artwork in place.
    void albumArtworkFound(const AlbumPtr &album);
    void artistImageFound(const ArtistPtr &artist);

private:
    struct PassItem
    {
        std::function<bool()> needsLookup;
        FetchQueue::Lookup lookup;
    };
    struct PassRules
    {
        int pauseEvery;
        std::chrono::milliseconds pause;
        QString errorPrefix;
    };

    template <typename Record>
    using RecordLookup = QCoro::Task<> (ArtworkService::*)(std::shared_ptr<Record>);

    // One item per record; a record without artwork when its turn comes is looked up.
    template <typename Record>
    std::vector<PassItem> _passItems(const std::vector<std::shared_ptr<Record>> &records,
                                     std::optional<QString> Record::*artwork, RecordLookup<Record> lookup);
    template <typename Record, typename KeyOf>
    void _fillFromCache(const std::vector<std::shared_ptr<Record>> &records, const JsonMapCache &cache,
                        std::optional<QString> Record::*artwork, KeyOf keyOf,
                        void (ArtworkService::*found)(const std::shared_ptr<Record> &));
    void _getFiles();
    QCoro::Task<> _getMusicToken();
    QCoro::Task<> _runPass(std::vector<PassItem> items, ProgressCallback onProgress, PassRules rules);
    QCoro::Task<> _enqueueFetch(FetchQueue::Lookup lookup);
    QCoro::Task<> _fetchAlbumArtwork(AlbumPtr album);
    QCoro::Task<> _fetchArtistImage(ArtistPtr artist);
    // Takes `key` from `cache` into `target`, else asks the catalog and keeps what it found.
    QCoro::Task<> _lookUp(JsonMapCache &cache, QString key, CatalogClient::Kind kind, QString term,
                          std::optional<QString> &target);

    Preferences &m_preferences; // the catalog token and its expiry
    ArtworkTiming m_timing;
    QString m_cacheDir;
    JsonMapCache m_artworks;
    JsonMapCache m_artistImages;
    EmbeddedArtStore m_embedded;
    CatalogClient m_catalog;
    FetchQueue m_fetches;
    std::optional<QString> m_musicToken; // never printed or logged
};
