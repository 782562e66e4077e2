/*
 * Checks how LibraryLists turns a flat list of songs into albums, artists and genres, and how the
 * displayed lists follow filters and sorts. One object serves the whole run, and the same five
 * songs are loaded again before a test. Results are compared as plain names, so order and
 * duplicates show up in a failure. Signals are counted as well: a rebuild must stay silent, while
 * a filter or sort announces its change.
 */
#include "library/LibraryLists.h"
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
    // The name alone is ambiguous: the fixture yields two albums called "Day", told apart as
    // "Day|<unknown>" and "Day|C".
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

    LibraryLists *lists = nullptr;

    // In title order, as a build leaves the library. "Echo" sorts first by code units but last when
    // lower-cased; " Night " must join the album "Night".
    void loadFixture()
    {
        // The fields are artist, album, genre and duration. "bravo" has no artist and an empty
        // genre, "charlie" has no duration, and "delta" names two artists in one text.
        lists->replaceSongs({
            song(QStringLiteral("Alpha"), {QStringLiteral("A"), QStringLiteral("Night"), QStringLiteral("rock"), 100}),
            song(QStringLiteral("bravo"), {std::nullopt, QStringLiteral("Day"), QStringLiteral(""), 200}),
            song(QStringLiteral("charlie"), {QStringLiteral("C"), QStringLiteral("Day"), QStringLiteral("Rock"), std::nullopt}),
            song(QStringLiteral("delta"), {QStringLiteral("A, B"), QStringLiteral(" Night "), QStringLiteral("Rock"), 300}),
            song(QStringLiteral("Echo"), {QStringLiteral("B"), QStringLiteral("night"), QStringLiteral("Jazz"), 50}),
        });
    }

private Q_SLOTS:
    void initTestCase() { lists = new LibraryLists(this); }

    // The songs must be loaded afresh because the sort test replaces them with a reversed list on
    // the shared object.
    void init() { loadFixture(); }

    void rebuildDerivesAlbumsArtistsAndGenres()
    {
        SignalLog announced(*lists, LibraryLists::staticMetaObject);
        lists->rebuildDerivedLists();
        QCOMPARE(announced.take(), QStringList()); // a step of a load or build, which announces at its end

        // "delta" has the album " Night " and the artists "A, B"; the trimmed name and the first
        // artist give "Night|A", which "Alpha" already made, so no fifth album appears.
        QCOMPARE(albumKeys(lists->albums()), QStringList({QStringLiteral("Night|A"), QStringLiteral("Day|<unknown>"),
                                                          QStringLiteral("Day|C"), QStringLiteral("night|B")}));
        // "A, B" is split at the comma without trimming, so "delta" adds " B" and "Echo" later
        // adds a separate "B". "bravo" adds no artist.
        QCOMPARE(artistNames(lists->artists()),
                 QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral(" B"), QStringLiteral("B")}));
        QCOMPARE(artistNames(lists->displayedArtists()), artistNames(lists->artists()));
        QVERIFY(lists->displayedAlbums().empty());
        // The empty genre of "bravo" is left out, and the second "Rock" stays until getGenres()
        // removes it. Code unit order puts "rock" last.
        QCOMPARE(lists->genres(), QStringList({QStringLiteral("Jazz"), QStringLiteral("Rock"), QStringLiteral("Rock"),
                                               QStringLiteral("rock")}));
        QCOMPARE(titles(lists->displayedSongs()), titles(lists->songs()));

        lists->getGenres();
        QCOMPARE(announced.take(), QStringList{QStringLiteral("genresChanged")});
        QCOMPARE(lists->genres(), QStringList({QStringLiteral("Jazz"), QStringLiteral("Rock"), QStringLiteral("rock")}));
    }

    void genreFilterKeepsEveryArtistAndAlbumOfTheShownSongs()
    {
        QSignalSpy changed(lists, &LibraryLists::displayedSongsChanged);
        lists->filterByGenre(QStringLiteral("Rock"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(lists->genreFilterActive());
        QCOMPARE(lists->selectedGenre(), QStringLiteral("Rock"));
        // The match is case-sensitive: "Alpha" carries "rock" and is left out.
        QCOMPARE(titles(lists->displayedSongs()), QStringList({QStringLiteral("charlie"), QStringLiteral("delta")}));
        // "delta" names A and B together: both stay, as its album "Night" does despite the blanks.
        QCOMPARE(artistNames(lists->displayedArtists()),
                 QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral(" B")}));
        QCOMPARE(albumKeys(lists->displayedAlbums()), QStringList({QStringLiteral("Night|A"), QStringLiteral("Day|C")}));

        // A build keeps the filter in force for the songs.
        lists->rebuildDerivedLists();
        QCOMPARE(titles(lists->displayedSongs()), QStringList({QStringLiteral("charlie"), QStringLiteral("delta")}));

        // Sorting the filtered songs gives "delta", "charlie", which is not library order.
        // Selecting "All" must therefore refill the list from the library.
        lists->sortDurationDescending();
        lists->filterByGenre(QStringLiteral("All"));
        QVERIFY(!lists->genreFilterActive());
        QVERIFY(!lists->selectedGenre());
        QCOMPARE(titles(lists->displayedSongs()), titles(lists->songs()));
        QCOMPARE(lists->displayedArtists().size(), lists->artists().size());
        QCOMPARE(lists->displayedAlbums().size(), lists->albums().size());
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
        // A song without a duration counts as the shortest, so "charlie" comes first here and last
        // in the descending row.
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
        // The fixture is already in title order, so it is reversed to give the ascending title
        // sort something to move.
        SongList reversed = lists->songs();
        std::reverse(reversed.begin(), reversed.end());
        lists->replaceSongs(reversed);
        const QStringList libraryBefore = titles(lists->songs());
        const SongList *displayedList = &lists->displayedSongs();

        QSignalSpy changed(lists, &LibraryLists::displayedSongsChanged);
        // The data rows name the operation as text. A new row needs an entry here, since value()
        // returns a null member pointer for an unknown key.
        const QHash<QString, void (LibraryLists::*)()> operations{
            {QStringLiteral("sortTrackNameAscending"), &LibraryLists::sortTrackNameAscending},
            {QStringLiteral("sortTrackNameDescending"), &LibraryLists::sortTrackNameDescending},
            {QStringLiteral("sortDurationAscending"), &LibraryLists::sortDurationAscending},
            {QStringLiteral("sortDurationDescending"), &LibraryLists::sortDurationDescending}};
        (lists->*operations.value(operation))();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(titles(lists->displayedSongs()), displayed);
        QCOMPARE(titles(lists->songs()), sortsLibrary ? displayed : libraryBefore);
        // The library playlist holds this same list object. A sort that put a new list in its
        // place would leave the playlist with the old order.
        QCOMPARE(&lists->displayedSongs(), displayedList);
        QCOMPARE(lists->libraryPlaylist()->songList.get(), displayedList);
        QCOMPARE(lists->libraryPlaylist()->name, QStringLiteral("LibraryPlaylist"));
        QCOMPARE(lists->libraryPlaylist()->type, PlaylistType::all);
    }

    void sortArtistsBothWays()
    {
        lists->filterByGenre(QStringLiteral("Rock"));
        lists->sortArtists();
        QCOMPARE(artistNames(lists->artists()),
                 QStringList({QStringLiteral(" B"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        // The genre filter stays in force through the sort: "B" comes from "Echo", a Jazz song,
        // and so is missing here.
        QCOMPARE(artistNames(lists->displayedArtists()),
                 QStringList({QStringLiteral(" B"), QStringLiteral("A"), QStringLiteral("C")}));
        QSignalSpy changed(lists, &LibraryLists::artistsChanged);
        lists->sortArtists(LibraryLists::ArtistsSorted::descending);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(artistNames(lists->artists()),
                 QStringList({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral(" B")}));
    }
};

LUMETRA_TEST_MAIN_WITH(TestLibraryLists, QCoreApplication)
#include "tst_librarylists.moc"
