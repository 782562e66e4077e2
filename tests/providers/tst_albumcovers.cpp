/*
 * Builds a library from three generated audio files and checks that a cover embedded in one of
 * them comes out of the album models unchanged. The holders and the music folder are set up once
 * and shared by both rows, which build the library in turn and then compare, for each album name,
 * the bytes of the file its artwork points to.
 */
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
    // The buffer writes straight into bytes, so bytes has to be declared first and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each album of a model with the bytes of the file its artwork names (empty without artwork).
QMap<QString, QByteArray> coversOf(const QAbstractItemModel &albums)
{
    const QHash<int, QByteArray> roles = albums.roleNames();
    QMap<QString, QByteArray> covers;
    for (int row = 0; row < albums.rowCount(); ++row) {
        const QModelIndex index = albums.index(row, 0);
        const QString artwork = albums.data(index, roles.key("albumArt")).toString();
        QFile file(artwork);
        // A file that cannot be opened also counts as no cover. Rows with the same album name
        // share one key, and the later row replaces the earlier.
        covers.insert(albums.data(index, roles.key("albumName")).toString(),
                      !artwork.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return covers;
}
}

// Covers embedded in the files reach the album rows that the cards read, after every kind of build,
// over the holders of a run wired as the application wires them.
class TestAlbumCovers : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuickHolders> holders;
    QTemporaryDir music;
    const QByteArray cover = pngOf(Qt::darkCyan);

    void makeSong(const QString &name, const QString &album, QStringList artists, QList<TagWriter::Picture> pictures)
    {
        const QString path = music.filePath(name);
        TagWriter::Tags tags;
        tags.title = QFileInfo(name).completeBaseName();
        tags.artists = std::move(artists);
        tags.album = album;
        // Reads tags.artists because the parameter was moved from above. front() needs at least
        // one artist, so callers must not pass an empty list.
        tags.albumArtist = tags.artists.front();
        tags.pictures = std::move(pictures);
        // The tone comes first, since the tags are written into an existing file.
        QVERIFY(AudioFixtures::makeTone(path, 0.3));
        QVERIFY(TagWriter::write(path, tags));
    }

private Q_SLOTS:
    void initTestCase()
    {
        Preferences::load();
        holders = std::make_unique<QuickHolders>(QuickHolders::Options{});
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
        // Depends on the row before it: the library is already built from the same unchanged
        // files, so this build must keep the cover it finds there.
        QTest::newRow("changed-only build over it") << true;
    }
    void eachBuildShowsTheEmbeddedCover()
    {
        QFETCH(bool, changedOnly);
        LibraryProvider &library = holders->library();
        QCoro::waitFor(library.createLibrary(changedOnly, false));
        QCOMPARE(library.songCount(), 3);

        const QMap<QString, QByteArray> expected{{QStringLiteral("Lit"), cover}, {QStringLiteral("Plain"), {}}};
        ListModels &models = holders->listModels();
        // The rows may arrive after the build task has ended, hence the retry. Plain must appear
        // with empty bytes, not be left out.
        QTRY_COMPARE(coversOf(*models.albums()), expected);
        QCOMPARE(coversOf(*models.allAlbums()), expected);
    }
};

LUMETRA_TEST_MAIN(TestAlbumCovers)
#include "tst_albumcovers.moc"
