/*
 * Opens artists and albums over one fixed list of songs and checks the playlists and header texts
 * that result. Showing a record selects it, and the playlist or header is then asked for without
 * arguments, so the show call has to come first. Artist names are matched with their blanks, while
 * album and artist names are trimmed when an album is opened; the seeded songs carry stray blanks
 * to tell the two apart.
 */
#include "library/LibraryLists.h"
#include "library/OpenedRecords.h"
#include "support/TestEnvironment.h"

#include <QtTest>

namespace {
// The path doubles as the title, so a list of paths is enough to identify the songs. Artists,
// album and track number may be missing.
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

// Which songs an opened album or artist lists, and what the album's header shows.
class TestLibraryAlbums : public QObject
{
    Q_OBJECT

    LibraryLists lists;
    OpenedRecords *opened = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        opened = new OpenedRecords(lists, this);
        // Near misses on purpose: Ann beside Anna, a blank after Ann, blanks around Live, and a
        // song without an artist. The track numbers run against the seeding order for Ann's two
        // songs, so sorting shows.
        lists.replaceSongs({
            song(QStringLiteral("ann-b"), QStringLiteral("Ann, B"), QStringLiteral(" Live "), 2),
            song(QStringLiteral("anna"), QStringLiteral("Anna"), QStringLiteral("Live")),
            song(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("Live"), 1),
            song(QStringLiteral("ann"), QStringLiteral("Ann "), QStringLiteral("Live"), 1),
            song(QStringLiteral("nobody"), std::nullopt, QStringLiteral("Live")),
        });
    }

    void artistMatchesWholeParts_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QStringList>("paths");
        // "Ann, B" is split at the comma into "Ann" and " B". "Ann" therefore finds ann-b, but
        // neither "Anna" nor the song whose artist is "Ann " with a blank.
        QTest::newRow("Ann is not Anna") << "Ann" << QStringList{"ann-b"};
        QTest::newRow("Anna") << "Anna" << QStringList{"anna"};
        // The blank after the comma stays part of the name, so " B" and "B" are two different
        // artists with one song each.
        QTest::newRow("second artist with its blank") << " B" << QStringList{"ann-b"};
        QTest::newRow("B alone") << "B" << QStringList{"b"};
        QTest::newRow("trailing blank kept") << "Ann " << QStringList{"ann"};
    }
    void artistMatchesWholeParts()
    {
        QFETCH(QString, artist);
        QFETCH(QStringList, paths);
        opened->showArtistSongs(std::make_shared<Artist>(Artist{artist, std::nullopt, std::nullopt}));
        const Playlist playlist = opened->songsFromSelectedArtist();
        QCOMPARE(pathsOf(playlist), paths);
        // The playlist carries the artist's name unchanged, blanks included.
        QCOMPARE(playlist.name, artist);
        QCOMPARE(playlist.type, PlaylistType::artist);
    }

    void albumComparesTrimmedNames_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QStringList>("paths");
        // Trimming makes " Live " equal "Live" and "Ann " equal "Ann", so both songs belong. Track
        // 1 puts ann before ann-b, which has track 2 but was seeded first.
        QTest::newRow("stray blanks, by track number") << "Ann" << QStringList{"ann", "ann-b"};
        QTest::newRow("one artist") << "Anna" << QStringList{"anna"};
        // The placeholder name stands for songs without any artist, so it finds the one seeded
        // with none.
        QTest::newRow("no artist text") << "<unknown>" << QStringList{"nobody"};
        // An album artist that no song has gives an empty playlist, not the songs of other albums
        // called Live.
        QTest::newRow("other album artist") << "Bea" << QStringList{};
    }
    void albumComparesTrimmedNames()
    {
        QFETCH(QString, artist);
        QFETCH(QStringList, paths);
        opened->showAlbumSongs(std::make_shared<Album>(Album{QStringLiteral("Live"), artist, {}, {}}));
        const Playlist playlist = opened->songsFromSelectedAlbum();
        QCOMPARE(pathsOf(playlist), paths);
        QCOMPARE(playlist.name, QStringLiteral("Live"));
        QCOMPARE(playlist.type, PlaylistType::album);
    }

    // What the opened album's header shows of it.
    void openedAlbumHeader_data()
    {
        QTest::addColumn<std::optional<QString>>("albumArt");
        QTest::addColumn<QString>("artistNames");
        QTest::addColumn<QString>("headerArt");
        QTest::addColumn<QString>("artistLine");
        // Both size marks in the address change from 480x480 to 1080x1080.
        QTest::newRow("catalog art at the larger size")
            << std::optional(QStringLiteral("https://img.test/a/480x480bb-480x480.jpg")) << QStringLiteral("A, B")
            << QStringLiteral("https://img.test/a/1080x1080bb-1080x1080.jpg") << QStringLiteral("A, B");
        // The 480 in a local path is part of a file name and must stay, or the path would point to
        // another file.
        QTest::newRow("a local file as it is") << std::optional(QStringLiteral("/art/480.jpg")) << QStringLiteral("A")
                                               << QStringLiteral("/art/480.jpg") << QStringLiteral("A");
        // Missing art gives an empty text, and the placeholder artist is hidden, not shown as a
        // name.
        QTest::newRow("no art, unknown artists") << std::optional<QString>() << QStringLiteral("<unknown>") << QString()
                                                 << QString();
    }
    void openedAlbumHeader()
    {
        QFETCH(std::optional<QString>, albumArt);
        QFETCH(QString, artistNames);
        auto album = std::make_shared<Album>();
        album->albumName = QStringLiteral("Night");
        album->artistNames = artistNames;
        album->albumArt = albumArt;
        opened->showAlbumSongs(album);
        QTEST(opened->selectedAlbumHeaderArt(), "headerArt");
        QTEST(opened->selectedAlbumArtistLine(), "artistLine");
        QCOMPARE(album->albumArt, albumArt); // the card keeps the stored address
    }
};

LUMETRA_TEST_MAIN_WITH(TestLibraryAlbums, QCoreApplication)
#include "tst_libraryalbums.moc"
