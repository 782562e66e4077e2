#include "core/AppPaths.h"
#include "core/Preferences.h"
#include "support/AudioFixtures.h"
#include "support/QuickHolders.h"
#include "support/TagWriter.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray pngOf(QColor color)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each row's `valueRole` under its `keyRole`.
QMap<QString, QString> valuesOf(const QAbstractItemModel &model, const QByteArray &keyRole, const QByteArray &valueRole)
{
    const QHash<int, QByteArray> roles = model.roleNames();
    QMap<QString, QString> values;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        values.insert(index.data(roles.key(keyRole)).toString(), index.data(roles.key(valueRole)).toString());
    }
    return values;
}

// Each album of a model with the bytes of the file its artwork names (empty without artwork).
QMap<QString, QByteArray> coversOf(const QAbstractItemModel &albums)
{
    QMap<QString, QByteArray> covers;
    const QMap<QString, QString> artwork = valuesOf(albums, "albumName", "albumArt");
    for (auto album = artwork.cbegin(); album != artwork.cend(); ++album)
        covers.insert(album.key(), contentsOf(album.value()));
    return covers;
}
}

// Covers embedded in the files reach the album rows that the cards read, after every kind of build
// and on the next run, over the holders of a run wired as the application wires them.
class TestAlbumCovers : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders
    std::unique_ptr<QuickHolders> holders;
    QTemporaryDir music;
    const QByteArray cover = pngOf(Qt::darkCyan);
    const QMap<QString, QByteArray> expectedCovers{{QStringLiteral("Lit"), cover}, {QStringLiteral("Plain"), {}}};

    void makeSong(const QString &name, const QString &album, QStringList artists, QList<TagWriter::Picture> pictures)
    {
        const QString path = music.filePath(name);
        TagWriter::Tags tags;
        tags.title = QFileInfo(name).completeBaseName();
        tags.artists = std::move(artists);
        tags.album = album;
        tags.albumArtist = tags.artists.front();
        tags.pictures = std::move(pictures);
        QVERIFY(AudioFixtures::makeTone(path, 0.3));
        QVERIFY(TagWriter::write(path, tags));
    }

private Q_SLOTS:
    void initTestCase()
    {
        holders = std::make_unique<QuickHolders>(preferences, QuickHolders::Options{});
        QTRY_VERIFY(holders->library().libraryLoaded());
        // "Lit" has its cover in one of its files, as a tagger leaves it; "Plain" has none.
        makeSong(QStringLiteral("lit1.mp3"), QStringLiteral("Lit"), {QStringLiteral("Ann"), QStringLiteral("Bo")}, {});
        makeSong(QStringLiteral("lit2.flac"), QStringLiteral("Lit"), {QStringLiteral("Ann")}, {{cover, true}});
        makeSong(QStringLiteral("plain.mp3"), QStringLiteral("Plain"), {QStringLiteral("Cy")}, {});
        holders->library().addFolderPath(music.path());
    }

    void eachBuildShowsTheEmbeddedCover_data()
    {
        QTest::addColumn<bool>("changedOnly");
        QTest::newRow("full build") << false;
        QTest::newRow("changed-only build over it") << true;
    }
    void eachBuildShowsTheEmbeddedCover()
    {
        QFETCH(bool, changedOnly);
        LibraryProvider &library = holders->library();
        QCoro::waitFor(library.createLibrary(changedOnly, false));
        QCOMPARE(library.songCount(), 3);

        ListModels &models = holders->listModels();
        QTRY_COMPARE(coversOf(*models.albums()), expectedCovers);
        QCOMPARE(coversOf(*models.allAlbums()), expectedCovers);
    }

    // The stored library keeps no artwork: a new run gives its albums and artists what the caches
    // hold before any build.
    void aRelaunchShowsTheCachedArtworkAtOnce()
    {
        const QString cacheFolder = AppPaths::applicationSupport() + QStringLiteral("/artwork_cache");
        QTRY_VERIFY(contentsOf(cacheFolder + QStringLiteral("/artworks.json")).contains("Lit-Ann"));
        holders.reset();
        QFile artistImages(cacheFolder + QStringLiteral("/artistImages.json"));
        QVERIFY(artistImages.open(QIODevice::WriteOnly));
        artistImages.write("{\"Cy\":\"https://images.invalid/cy.jpg\"}");
        artistImages.close();

        holders = std::make_unique<QuickHolders>(preferences, QuickHolders::Options{});
        QTRY_VERIFY(holders->library().libraryLoaded());
        QCOMPARE(holders->library().songCount(), 3);
        ListModels &models = holders->listModels();
        QCOMPARE(coversOf(*models.albums()), expectedCovers);
        QCOMPARE(valuesOf(*models.artists(), "name", "imageUrl"), (QMap<QString, QString>{{QStringLiteral("Ann"), {}},
                                                 {QStringLiteral(" Bo"), {}},
                                                 {QStringLiteral("Cy"), QStringLiteral("https://images.invalid/cy.jpg")}}));
    }
};

LUMETRA_TEST_MAIN(TestAlbumCovers)
#include "tst_albumcovers.moc"
