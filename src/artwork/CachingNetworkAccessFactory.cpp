#include "artwork/CachingNetworkAccessFactory.h"

#include "core/AppPaths.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>

namespace {
constexpr qint64 maximumCacheBytes = 200 * 1024 * 1024;
// A server that stops sending would otherwise keep a picture loading, and its placeholder up, for good.
constexpr int transferTimeoutMs = 30'000;

// Qt answers from the cache only while a stored answer counts as fresh, and one without caching
// headers never does. Artwork addresses name fixed pictures, so each is kept a year; the size
// limit removes the oldest first. Qt drops a failed answer from the cache, so a failure is asked again.
class ArtworkDiskCache : public QNetworkDiskCache
{
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override
    {
        QNetworkCacheMetaData kept(metaData);
        kept.setExpirationDate(QDateTime::currentDateTimeUtc().addYears(1));
        return QNetworkDiskCache::prepare(kept);
    }
};

class CacheFirstNetworkAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        if (operation != GetOperation)
            return QNetworkAccessManager::createRequest(operation, request, outgoingData);
        QNetworkRequest cacheFirst(request);
        cacheFirst.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        return QNetworkAccessManager::createRequest(operation, cacheFirst, outgoingData);
    }
};
}

CachingNetworkAccessFactory::CachingNetworkAccessFactory()
    : m_cacheFolder(AppPaths::applicationSupport() + QStringLiteral("/image_cache"))
{
}

QNetworkAccessManager *CachingNetworkAccessFactory::create(QObject *parent)
{
    auto *manager = new CacheFirstNetworkAccessManager(parent);
    auto *cache = new ArtworkDiskCache(manager);
    cache->setCacheDirectory(m_cacheFolder);
    cache->setMaximumCacheSize(maximumCacheBytes);
    manager->setCache(cache);
    manager->setTransferTimeout(transferTimeoutMs);
    return manager;
}
