#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "support/LibraryTestPeer.h"
#include "support/SignalLog.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

using SongFixtures::song;
using SongFixtures::titles;

namespace {
QStringList albumKeys(const AlbumList &albums)
{
    return SongFixtures::texts(albums, [](const Album &album) { return album.albumName + u'|' + album.artistNames; });
}

QStringList artistNames(const ArtistList &artists)
{
    return SongFixtures::texts(artists, &Artist::name);
}
}

// The albums, artists and genres derived from the songs, the displayed lists, sorting and filters.
class TestLibraryLists : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    LibraryProvider *library = nullptr;

    // In title order, as a build leaves the library. "Echo" sorts first by code units but last when
    // lower-cased; " Night " must join the album "Night".
    void loadFixture()
    {
        LibraryTestPeer::allSongList(*library) = {
            song(QStringLiteral("Alpha"), {QStringLiteral("A"), QStringLiteral("Night"), QStringLiteral("rock"), 100}),
            song(QStringLiteral("bravo"), {std::nullopt, QStringLiteral("Day"), QStringLiteral(""), 200}),
            song(QStringLiteral("charlie"), {QStringLiteral("C"), QStringLiteral("Day"), QStringLiteral("Rock"), std::nullopt}),
            song(QStringLiteral("delta"), {QStringLiteral("A, B"), QStringLiteral(" Night "), QStringLiteral("Rock"), 300}),
            song(QStringLiteral("Echo"), {QStringLiteral("B"), QStringLiteral("night"), QStringLiteral("Jazz"), 50}),
        };
        LibraryTestPeer::setGenreFilter(*library, std::nullopt);
        library->_rebuildDerivedLists();
        library->filterAlbumsByGenre();
    }

private Q_SLOTS:
    void initTestCase()
    {
        library = new LibraryProvider(preferences, {}, this);
        QTRY_VERIFY(library->libraryLoaded()); // the library's own start-up load settles first
    }

    void init() { loadFixture(); }

    // What the opened album's header shows of it.
    void openedAlbumHeader_data()
    {
        QTest::addColumn<std::optional<QString>>("albumArt");
        QTest::addColumn<QString>("artistNames");
        QTest::addColumn<QString>("headerArt");
        QTest::addColumn<QString>("artistLine");
        QTest::newRow("catalog art at the larger size")
            << std::optional(QStringLiteral("https://img.test/a/480x480bb-480x480.jpg")) << QStringLiteral("A, B")
            << QStringLiteral("https://img.test/a/1080x1080bb-1080x1080.jpg") << QStringLiteral("A, B");
        QTest::newRow("a local file as it is") << std::optional(QStringLiteral("/art/480.jpg")) << QStringLiteral("A")
                                               << QStringLiteral("/art/480.jpg") << QStringLiteral("A");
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
        library->showAlbumSongs(album);
        QTEST(library->selectedAlbumHeaderArt(), "headerArt");
        QTEST(library->selectedAlbumArtistLine(), "artistLine");
        QCOMPARE(album->albumArt, albumArt); // the card keeps the stored address
    }

    void rebuildDerivesAlbumsArtistsAndGenres()
    {
        SignalLog announced(*library, LibraryProvider::staticMetaObject);
        library->_rebuildDerivedLists();
        QCOMPARE(announced.take(), QStringList()); // a step of a load or build, which announces at its end

        QCOMPARE(albumKeys(library->albums()), QStringList({QStringLiteral("Night|A"), QStringLiteral("Day|<unknown>"),
                                                          QStringLiteral("Day|C"), QStringLiteral("night|B")}));
        QCOMPARE(artistNames(library->artistList()),
                 QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral(" B"), QStringLiteral("B")}));
        QCOMPARE(artistNames(library->filteredArtistList()), artistNames(library->artistList()));
        QVERIFY(library->filteredAlbums().empty());
        QCOMPARE(library->genres(), QStringList({QStringLiteral("Jazz"), QStringLiteral("Rock"), QStringLiteral("Rock"),
                                               QStringLiteral("rock")}));
        QCOMPARE(titles(library->filteredSongList()), titles(library->allSongList()));

        library->getGenres();
        QCOMPARE(announced.take(), QStringList{QStringLiteral("genresChanged")});
        QCOMPARE(library->genres(), QStringList({QStringLiteral("Jazz"), QStringLiteral("Rock"), QStringLiteral("rock")}));
    }

    void genreFilterKeepsEveryArtistAndAlbumOfTheShownSongs()
    {
        QSignalSpy changed(library, &LibraryProvider::displayedSongsChanged);
        library->filterByGenre(QStringLiteral("Rock"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(library->genreFilterActive());
        QCOMPARE(library->selectedGenre(), QStringLiteral("Rock"));
        QCOMPARE(titles(library->filteredSongList()), QStringList({QStringLiteral("charlie"), QStringLiteral("delta")}));
        // "delta" names A and B together: both stay, as its album "Night" does despite the blanks.
        QCOMPARE(artistNames(library->filteredArtistList()),
                 QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral(" B")}));
        QCOMPARE(albumKeys(library->filteredAlbums()), QStringList({QStringLiteral("Night|A"), QStringLiteral("Day|C")}));

        // A build keeps the filter in force for the songs.
        library->_rebuildDerivedLists();
        QCOMPARE(titles(library->filteredSongList()), QStringList({QStringLiteral("charlie"), QStringLiteral("delta")}));

        library->sortDurationDescending();
        library->filterByGenre(QStringLiteral("All"));
        QVERIFY(!library->genreFilterActive());
        QVERIFY(!library->selectedGenre());
        QCOMPARE(titles(library->filteredSongList()), titles(library->allSongList()));
        QCOMPARE(library->filteredArtistList().size(), library->artistList().size());
        QCOMPARE(library->filteredAlbums().size(), library->albums().size());
    }

    void sortsReorderTheDisplayedListInPlace_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("displayed");
        QTest::addColumn<bool>("sortsLibrary");
        QTest::newRow("title ascending") << "sortTrackNameAscending"
                                         << QStringList{"Alpha", "bravo", "charlie", "delta", "Echo"} << true;
        QTest::newRow("title descending") << "sortTrackNameDescending"
                                          << QStringList{"Echo", "delta", "charlie", "bravo", "Alpha"} << false;
        QTest::newRow("duration ascending") << "sortDurationAscending"
                                            << QStringList{"charlie", "Echo", "Alpha", "bravo", "delta"} << false;
        QTest::newRow("duration descending") << "sortDurationDescending"
                                             << QStringList{"delta", "bravo", "Alpha", "Echo", "charlie"} << false;
    }

    void sortsReorderTheDisplayedListInPlace()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, displayed);
        QFETCH(bool, sortsLibrary);
        std::reverse(LibraryTestPeer::allSongList(*library).begin(), LibraryTestPeer::allSongList(*library).end());
        library->clearFilter();
        const QStringList libraryBefore = titles(library->allSongList());
        const SongList *displayedList = &library->filteredSongList();

        QSignalSpy changed(library, &LibraryProvider::displayedSongsChanged);
        QVERIFY(QMetaObject::invokeMethod(library, operation.toLatin1().constData()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(titles(library->filteredSongList()), displayed);
        QCOMPARE(titles(library->allSongList()), sortsLibrary ? displayed : libraryBefore);
        QCOMPARE(&library->filteredSongList(), displayedList);
        QCOMPARE(library->libraryPlaylist()->songList.get(), displayedList);
        QCOMPARE(library->libraryPlaylist()->name, QStringLiteral("LibraryPlaylist"));
        QCOMPARE(library->libraryPlaylist()->type, PlaylistType::all);
    }

    void sortArtistsBothWays()
    {
        library->filterByGenre(QStringLiteral("Rock"));
        library->sortArtists();
        QCOMPARE(artistNames(library->artistList()),
                 QStringList({QStringLiteral(" B"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QCOMPARE(artistNames(library->filteredArtistList()),
                 QStringList({QStringLiteral(" B"), QStringLiteral("A"), QStringLiteral("C")}));
        QSignalSpy changed(library, &LibraryProvider::artistsChanged);
        library->sortArtists(LibraryProvider::ArtistsSorted::descending);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(artistNames(library->artistList()),
                 QStringList({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral(" B")}));
    }
};

LUMETRA_TEST_MAIN_WITH(TestLibraryLists, QCoreApplication)
#include "tst_librarylists.moc"
