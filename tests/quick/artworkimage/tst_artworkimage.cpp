#include "artwork/CachingNetworkAccessFactory.h"
#include "support/LoopbackHttpsServer.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QSslConfiguration>
#include <QtQuickTest>

#include <memory>
#include <optional>

// What the QML test reaches: pictures written into the private home and served over HTTPS.
class ArtworkFixtures : public QObject
{
    Q_OBJECT

public:
    // Only a reference to the server is kept, so the server must outlive this object.
    ArtworkFixtures(QString folder, LoopbackHttpsServer &server) : m_folder(std::move(folder)), m_server(server) {}

    // Writes a picture under that name and returns its absolute path.
    Q_INVOKABLE QString savePicture(const QString &name) const
    {
        const QString path = m_folder + QLatin1Char('/') + name;
        // The contents are PNG whatever suffix the name has; a failed save gives an empty path.
        return picture().save(path, "PNG") ? path : QString();
    }
    Q_INVOKABLE QString missingPath() const { return m_folder + QStringLiteral("/missing.png"); }
    Q_INVOKABLE QString fileUri(const QString &path) const { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }
    Q_INVOKABLE QString dataUri() const
    {
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes().toBase64());
    }
    // Serves a picture at "/<name>" and returns its address.
    Q_INVOKABLE QString servedUrl(const QString &name)
    {
        const QString path = QLatin1Char('/') + name;
        m_server.serve(path, "image/png", pngBytes());
        return m_server.url(path).toString();
    }
    // An address the server answers with 404.
    Q_INVOKABLE QString unservedUrl(const QString &name) const { return m_server.url(QLatin1Char('/') + name).toString(); }
    // Only the path of the address is looked up, so addresses that differ just in their query
    // share one count.
    Q_INVOKABLE int requestCount(const QString &url) const { return m_server.requestCount(QUrl(url).path()); }

private:
    static QImage picture()
    {
        // Width and height differ, so a swapped or squared size can be noticed.
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }
    static QByteArray pngBytes()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture().save(&buffer, "PNG");
        return bytes;
    }

    const QString m_folder;
    LoopbackHttpsServer &m_server;
};

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // The default configuration applies to connections made after it is set, so this comes
        // before any request.
        tls.addCaCertificate(LoopbackHttpsServer::certificate());
        QSslConfiguration::setDefaultConfiguration(tls);
        server = std::make_unique<LoopbackHttpsServer>();
        const QString pictures = environment.home() + QStringLiteral("/pictures");
        // QImage does not create missing folders when it saves, so savePicture() depends on this
        // one.
        QDir().mkpath(pictures);
        fixtures = std::make_unique<ArtworkFixtures>(pictures, *server);
        networkAccess.emplace();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/")); // where the module's QML files are, as in main
        // The engine does not take ownership of the factory and needs it before it first loads
        // something over the network.
        engine->setNetworkAccessManagerFactory(&*networkAccess);
        qmlRegisterSingletonInstance("ArtworkFixtures", 1, 0, "Fixtures", fixtures.get());
    }

    void cleanupTestCase()
    {
        // The fixtures refer to the server and therefore go first.
        fixtures.reset();
        server.reset();
    }

private:
    // Declared first, so it is constructed before the other members and destroyed after them.
    TestEnvironment environment;
    std::unique_ptr<LoopbackHttpsServer> server;
    std::unique_ptr<ArtworkFixtures> fixtures;
    std::optional<CachingNetworkAccessFactory> networkAccess; // outlives the engine
};

QUICK_TEST_MAIN_WITH_SETUP(artworkimage, Setup)
#include "tst_artworkimage.moc"
