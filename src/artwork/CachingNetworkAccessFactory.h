#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

// Network access for the QML engine through a disk cache in the "image_cache" folder under the
// application-support folder: a GET is answered from there before the network is asked, so a
// cover is downloaded once. The engine may call create() from its image loading thread: the factory's
// only state is fixed at construction.
class CachingNetworkAccessFactory : public QQmlNetworkAccessManagerFactory
{
public:
    CachingNetworkAccessFactory();

    QNetworkAccessManager *create(QObject *parent) override;

private:
    const QString m_cacheFolder;
};
