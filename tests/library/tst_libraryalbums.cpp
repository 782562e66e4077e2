#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "support/LibraryTestPeer.h"
#include "support/TestEnvironment.h"

#include <QtTest>

namespace {
SongPtr song(const QString &path, std::optional<QString> artists, std::optional<QString> album,
             std::optional<qint64> trackNumber = std::nullopt)
{
    auto made = std::make_shared<Song>();
    made->trackName = path;
    made->path = path;
    made->artistNames = std::move(artists);
    made->albumName = std::move(album);
    made->trackNumber = trackNumber;
    return made;
}

QStringList pathsOf(const Playlist &playlist)
{
    QStringList paths;
    for (const auto &entry : *playlist.songList)
        paths.append(entry->path);
    return paths;
}
}

// Which songs an opened album or artist lists.
class TestLibraryAlbums : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    LibraryProvider *library = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        library = new LibraryProvider(preferences, {}, this);
        QTRY_VERIFY(library->libraryLoaded()); // the library's own start-up load settles first
        LibraryTestPeer::allSongList(*library) = {
            song(QStringLiteral("ann-b"), QStringLiteral("Ann, B"), QStringLiteral(" Live "), 2),
            song(QStringLiteral("anna"), QStringLiteral("Anna"), QStringLiteral("Live")),
            song(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("Live"), 1),
            song(QStringLiteral("ann"), QStringLiteral("Ann "), QStringLiteral("Live"), 1),
            song(QStringLiteral("nobody"), std::nullopt, QStringLiteral("Live")),
        };
    }

    void artistMatchesWholeParts_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("Ann is not Anna") << "Ann" << QStringList{"ann-b"};
        QTest::newRow("Anna") << "Anna" << QStringList{"anna"};
        QTest::newRow("second artist with its blank") << " B" << QStringList{"ann-b"};
        QTest::newRow("B alone") << "B" << QStringList{"b"};
        QTest::newRow("trailing blank kept") << "Ann " << QStringList{"ann"};
    }
    void artistMatchesWholeParts()
    {
        QFETCH(QString, artist);
        QFETCH(QStringList, paths);
        LibraryTestPeer::select(*library, nullptr, std::make_shared<Artist>(Artist{artist, std::nullopt, std::nullopt}));
        const Playlist playlist = library->songsFromSelectedArtist();
        QCOMPARE(pathsOf(playlist), paths);
        QCOMPARE(playlist.name, artist);
        QCOMPARE(playlist.type, PlaylistType::artist);
    }

    void albumComparesTrimmedNames_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("stray blanks, by track number") << "Ann" << QStringList{"ann", "ann-b"};
        QTest::newRow("one artist") << "Anna" << QStringList{"anna"};
        QTest::newRow("no artist text") << "<unknown>" << QStringList{"nobody"};
        QTest::newRow("other album artist") << "Bea" << QStringList{};
    }
    void albumComparesTrimmedNames()
    {
        QFETCH(QString, artist);
        QFETCH(QStringList, paths);
        LibraryTestPeer::select(*library, std::make_shared<Album>(Album{QStringLiteral("Live"), artist, {}, {}}), nullptr);
        const Playlist playlist = library->songsFromSelectedAlbum();
        QCOMPARE(pathsOf(playlist), paths);
        QCOMPARE(playlist.name, QStringLiteral("Live"));
        QCOMPARE(playlist.type, PlaylistType::album);
    }
};

LUMETRA_TEST_MAIN_WITH(TestLibraryAlbums, QCoreApplication)
#include "tst_libraryalbums.moc"
