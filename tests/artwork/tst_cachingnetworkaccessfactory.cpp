/*
 * Fetches one address twice from a local fake server and checks how the image cache behaves in
 * between. Each row sets the status of the first answer; later answers are 200. A stored picture
 * must satisfy the second fetch without a request, while a failure must leave no file behind and
 * lead to a second request. The folder is emptied before each row, so the counts do not depend on
 * row order.
 */
#include "artwork/CachingNetworkAccessFactory.h"
#include "core/AppPaths.h"
#include "support/FakeCatalogServer.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
QString cacheFolder()
{
    return AppPaths::applicationSupport() + QStringLiteral("/image_cache");
}

// Looks through subfolders too, so the check does not depend on how the cache lays out its files.
// A missing folder counts as empty.
bool cacheHoldsFiles()
{
    return QDirIterator(cacheFolder(), QDir::Files, QDirIterator::Subdirectories).hasNext();
}

// The body of a GET, through a manager of its own as each engine thread has.
QByteArray fetch(CachingNetworkAccessFactory &factory, const QUrl &url)
{
    // The manager is the parent of its replies. Declared first, it is destroyed last, so the reply
    // is deleted while its parent still exists and is not deleted twice.
    const std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    const std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(url)));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // A timeout gives a different text from a failed reply, so a failed comparison shows which of
    // the two happened.
    if (!finished.wait())
        return QByteArrayLiteral("(no answer)");
    return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArrayLiteral("(failed)");
}
}

// The QML engine's network access: pictures are fetched once into the image cache; failures are
// asked for again.
class TestCachingNetworkAccessFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QDir(cacheFolder()).removeRecursively(); }

    void keepsAnswersButNotFailures_data()
    {
        QTest::addColumn<int>("firstStatus");
        QTest::addColumn<QByteArray>("firstBody");
        QTest::addColumn<int>("requests");
        QTest::newRow("picture") << 200 << QByteArray("picture") << 1;
        QTest::newRow("not found") << 404 << QByteArray("(failed)") << 2;
        QTest::newRow("server error") << 503 << QByteArray("(failed)") << 2;
    }

    void keepsAnswersButNotFailures()
    {
        QFETCH(int, firstStatus);
        QFETCH(QByteArray, firstBody);
        QFETCH(int, requests);
        FakeCatalogServer server; // answers without caching headers, as many image hosts do
        int answered = 0;
        // The counter makes the first answer differ from the later ones: with 404, the requests
        // get 404 and then 200.
        server.setResponder([&](const FakeCatalogServer::Request &) {
            return FakeCatalogServer::Answer{answered++ == 0 ? firstStatus : 200, QByteArrayLiteral("picture")};
        });
        CachingNetworkAccessFactory factory;
        const QUrl url(server.base() + QStringLiteral("/cover.png"));

        QCOMPARE(fetch(factory, url), firstBody);
        QCOMPARE(cacheHoldsFiles(), firstStatus == 200);
        QCOMPARE(fetch(factory, url), QByteArray("picture"));
        // For 200 the second body came from the cache, so the server saw 1 request; for 404 and
        // 503 it saw 2.
        QCOMPARE(server.requestsTo("/cover.png").size(), requests);
    }
};

LUMETRA_TEST_MAIN_WITH(TestCachingNetworkAccessFactory, QCoreApplication)
#include "tst_cachingnetworkaccessfactory.moc"
