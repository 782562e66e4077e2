/*
 * Drives the holders that Composition builds on a scripted page and checks what the models of
 * ListModels show and which row signals they send. One set of holders serves the whole run:
 * initTestCase() builds it and waits for it to settle, and init() puts the same five songs back
 * before each case. Playlists and the player's state are not reset there, so a case that adds a
 * playlist removes it at its end. Spies are created after a case's preparations, so that they
 * record only the change under test.
 */
#include "app/Composition.h"
#include "artwork/ArtworkService.h"
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "playlists/PlaylistProvider.h"
#include "search/SearchProvider.h"
#include "support/RecordingUrlLauncher.h"
#include "support/ScriptedWebView.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"
#include "ui/ListModels.h"
#include "ui/PlaylistActions.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

using SongFixtures::song;

namespace {
// What a model told its views, by kind of signal.
struct ModelSignals
{
    // Recording starts at construction, so create this object after any step whose signals should
    // not count. Moves and layout changes are not watched, and total() does not include them.
    QSignalSpy inserted, removed, reset, changed;
    explicit ModelSignals(QAbstractItemModel *model)
        : inserted(model, &QAbstractItemModel::rowsInserted), removed(model, &QAbstractItemModel::rowsRemoved),
          reset(model, &QAbstractItemModel::modelReset), changed(model, &QAbstractItemModel::dataChanged)
    {
    }
    int total() const { return int(inserted.count() + removed.count() + reset.count() + changed.count()); }
    // Each dataChanged as "first-last:role,role".
    QStringList changes(const QAbstractItemModel &model) const
    {
        QStringList texts;
        for (const QList<QVariant> &change : changed) {
            QStringList roles;
            // Argument 2 of dataChanged is the list of roles. Qt takes an empty list to mean that
            // any role may have changed, and it shows here as nothing after the colon, as in
            // "0-2:".
            for (const int role : change.at(2).value<QList<int>>())
                roles.append(QString::fromUtf8(model.roleNames().value(role)));
            texts.append(QStringLiteral("%1-%2:%3")
                             .arg(change.at(0).toModelIndex().row())
                             .arg(change.at(1).toModelIndex().row())
                             .arg(roles.join(u',')));
        }
        return texts;
    }
};

QStringList column(const QAbstractItemModel &model, const QByteArray &role)
{
    // A reverse lookup by name. An unknown name gives 0, which is Qt::DisplayRole, so the name has
    // to match one in roleNames() exactly.
    const int roleId = model.roleNames().key(role);
    QStringList values;
    // Values are compared as text: true reads "true", the number 1 reads "1", and a row with no
    // value for the role reads "".
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.data(model.index(row, 0), roleId).toString());
    return values;
}
}

// The list models follow their holders with the narrowest change they can signal.
class TestListModels : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it
    // Also declared before the holders, because their options keep its address and members are
    // destroyed in reverse order.
    RecordingUrlLauncher launcher;
    // Owns what the plain pointers below refer to, so none of them may be used once this is reset.
    std::unique_ptr<Composition> holders;
    ScriptedWebView *page = nullptr;
    LibraryProvider *library = nullptr;
    PlaylistProvider *playlists = nullptr;
    PlayerProviderWindows *player = nullptr;
    SearchProvider *search = nullptr;
    ArtworkService *artwork = nullptr;
    ListModels *models = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    QAbstractItemModel *model(const char *name) const
    {
        // Finds a model by its property name, which lets a data table name its model as text. A
        // name that does not exist gives a null pointer.
        return models->property(name).value<QAbstractItemModel *>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // scriptedRun() fills in page through its reference parameter. The page itself is started
        // further down, once the library and the playlists are at rest.
        holders = std::make_unique<Composition>(preferences, TestHolders::scriptedRun(page, launcher));
        library = &holders->library();
        playlists = &holders->playlists();
        player = &holders->player();
        search = &holders->search();
        artwork = &holders->artwork();
        models = &holders->listModels();
        QTRY_VERIFY(library->libraryLoaded()); // the library's own start-up load settles first
        QTRY_VERIFY(!playlists->isLoading());
        player->startPage();
        QTRY_VERIFY(player->isWebViewReady());

        // Every model stays under the tester through every case below.
        const QMetaObject &meta = *models->metaObject();
        // propertyOffset() skips what is inherited from QObject, such as objectName. Each property
        // that ListModels itself declares has to hold a model, or the run stops here.
        for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
            auto *listModel = meta.property(index).read(models).value<QAbstractItemModel *>();
            QVERIFY(listModel);
            // In QtTest mode an inconsistent signal or index fails whichever case is running when
            // it occurs.
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                listModel, QAbstractItemModelTester::FailureReportingMode::QtTest));
        }
    }

    void init()
    {
        // Drops a genre filter left by the case before, so that each case starts from the complete
        // list.
        library->filterByGenre(QStringLiteral("All"));
        // The fields are artist, album, genre and length in milliseconds. Album One has a and d,
        // which are not neighbours, Two has b and c, and Three has e alone. The artist text "Y, Z"
        // stands for two artists.
        library->replaceSongs({song("a", {"X", "One", "Rock", 61000}), song("b", {"Y, Z", "Two", "Jazz", {}}),
                               song("c", {"Y", "Two", "Jazz", {}}), song("d", {"X", "One", "Rock", {}}),
                               song("e", {"Z", "Three", "Rock", {}})});
    }

    void cleanupTestCase()
    {
        // The testers watch models that belong to the holders, so they go first. The holders go
        // next, while preferences and the launcher still exist.
        testers.clear();
        holders.reset();
    }

    void librarySongsFollowSortsAndFilters()
    {
        SongListModel &songs = *models->displayedSongs();
        ModelSignals signal(&songs);
        QSignalSpy count(&songs, &RecordListModel::countChanged);
        QCOMPARE(column(songs, "trackName"), QStringList({"a", "b", "c", "d", "e"}));
        QCOMPARE(column(songs, "durationText").front(), QStringLiteral("1:01"));

        // A notification that leaves the list as it was announces nothing.
        library->setExpectedScanCounts(1, 5);
        QCOMPARE(signal.total(), 0);

        library->filterByGenre(QStringLiteral("Rock")); // a, d, e: b and c leave in one block
        QCOMPARE(column(songs, "trackName"), QStringList({"a", "d", "e"}));
        QCOMPARE(signal.removed.count(), 1);
        // mid(1) leaves out the parent index, so what remains is the first and the last row
        // removed: b and c stood at rows 1 and 2.
        QCOMPARE(signal.removed.front().mid(1), QVariantList({1, 2}));
        QCOMPARE(signal.reset.count(), 0);
        QCOMPARE(count.count(), 1);

        signal.changed.clear();
        signal.removed.clear();
        // From a, d, e to e, d, a the middle row stays as it was, yet the announced range runs
        // from the first moved row to the last and names no role.
        library->sortTrackNameDescending(); // one announcement over the rows that moved
        QCOMPARE(column(songs, "trackName"), QStringList({"e", "d", "a"}));
        QCOMPARE(signal.changes(songs), QStringList{"0-2:"});
        QCOMPARE(signal.reset.count() + signal.inserted.count() + signal.removed.count(), 0);

        // Nothing in common: the rows both lists have change, the rest go; the view keeps its delegates.
        signal.changed.clear();
        library->filterByGenre(QStringLiteral("Jazz"));
        QCOMPARE(column(songs, "trackName"), QStringList({"b", "c"}));
        // Three rows shrink to two, so row 2 goes while rows 0 and 1 are reused for b and c.
        QCOMPARE(signal.removed.front().mid(1), QVariantList({2, 2}));
        QCOMPARE(signal.changes(songs), QStringList{"0-1:"});
        QCOMPARE(signal.reset.count(), 0);
        QCOMPARE(songs.count(), 2);

        // A list changed without notification is shown as it was until its own notification.
        library->lists().clearFilter();
        QCOMPARE(songs.rowCount(), 2);
        // This announces the genres and not the songs, so the song model still shows two rows. The
        // sort below announces the songs, and all five appear.
        library->getGenres();
        QCOMPARE(songs.rowCount(), 2);
        library->sortDurationAscending();
        QCOMPARE(songs.rowCount(), 5);
    }

    // Each list marks the playing song under its own rule: the library's rows and a playlist's rows
    // only while that list is the queue, the queue's, album's and artist's rows whatever plays.
    // What rows show and read out beside the song's own fields.
    void rowTextsOfSongs()
    {
        library->lists().replaceSongs({song("a", {"X, Y", {}, {}, 61000}), song("b", {"<unknown>", {}, {}, 0}), song("c")});
        library->filterByGenre(QStringLiteral("All"));
        const QAbstractItemModel &songs = *models->displayedSongs();
        QTRY_COMPARE(column(songs, "trackName"), (QStringList{"a", "b", "c"}));
        // The text "<unknown>" is left blank in the artist line but read out as it stands in
        // playName, while a song with no artist is read out as "unknown artist".
        QCOMPARE(column(songs, "artistLine"), (QStringList{"X, Y", "", ""}));
        QCOMPARE(column(songs, "playName"), (QStringList{"Play a by X, Y", "Play b by <unknown>", "Play c by unknown artist"}));
        // A length of 0 and a missing length differ: the first shows "--:--" and the second shows
        // nothing.
        QCOMPARE(column(songs, "durationText"), (QStringList{"1:01", "--:--", ""}));
    }

    void currentRowsUnderEachListsRule_data()
    {
        // The list column holds a property name for model() to look up. Song b plays in each row,
        // so the marked column alone decides between {"b"} and an empty list.
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("playingFromLibrary");
        QTest::addColumn<bool>("marked");
        QTest::newRow("library, library playing") << QByteArray("displayedSongs") << true << true;
        QTest::newRow("library, a playlist playing") << QByteArray("displayedSongs") << false << false;
        QTest::newRow("playlist, library playing") << QByteArray("playlistSongs") << true << false;
        QTest::newRow("playlist, that playlist playing") << QByteArray("playlistSongs") << false << true;
        QTest::newRow("artist's songs, a playlist playing") << QByteArray("artistSongs") << false << true;
        QTest::newRow("queue, a playlist playing") << QByteArray("queue") << false << true;
    }
    void currentRowsUnderEachListsRule()
    {
        QFETCH(QByteArray, list);
        QFETCH(bool, playingFromLibrary);
        QFETCH(bool, marked);
        QVERIFY(playlists->newPlaylist(QStringLiteral("Road")));
        const PlaylistPtr road = playlists->playlists().back();
        playlists->addSongtoPlaylist(road->name, library->allSongList()[1]);
        playlists->showPlaylist(road);
        library->showArtist(QStringLiteral("Y")); // b and c
        // An earlier case may have left the player at work, and the wait keeps the two starts from
        // overlapping.
        QTRY_VERIFY(!player->isBusy());
        // Song b is at index 1 in the library and at index 0 in the new playlist, hence the two
        // positions. waitFor() runs the event loop until the coroutine has finished.
        QCoro::waitFor(playingFromLibrary ? player->playFromPlaylist(1, library->libraryPlaylist())
                                          : player->playFromPlaylist(0, road));

        const QAbstractItemModel &songs = *model(list.constData());
        const int isCurrent = songs.roleNames().key("isCurrent");
        QStringList markedTitles;
        // Collects every marked row, so a second mark in the list fails the comparison as well as
        // a missing one.
        for (int row = 0; row < songs.rowCount(); ++row)
            if (songs.data(songs.index(row, 0), isCurrent).toBool())
                markedTitles.append(songs.data(songs.index(row, 0), songs.roleNames().key("trackName")).toString());
        QCOMPARE(markedTitles, marked ? QStringList{"b"} : QStringList{});
        // The next data row creates a playlist of the same name, so this one must be gone by then.
        playlists->removePlaylist(road);
    }

    // Another song playing or a song liked announces its role on its rows alone.
    void marksAnnounceOnlyTheirRows()
    {
        SongListModel &songs = *models->displayedSongs();
        QTRY_VERIFY(!player->isBusy());
        QCoro::waitFor(player->playFromPlaylist(1, library->libraryPlaylist()));
        // Attached after the first start, so it sees only the step from row 1 to row 3: one signal
        // for the row that loses the mark and one for the row that gains it.
        ModelSignals signal(&songs);
        QTRY_VERIFY(!player->isBusy());
        QCoro::waitFor(player->playFromPlaylist(3, library->libraryPlaylist()));
        QCOMPARE(signal.changes(songs), QStringList({"1-1:isCurrent", "3-3:isCurrent"}));

        signal.changed.clear();
        playlists->toggleLike(library->allSongList()[2]);
        QCOMPARE(signal.changes(songs), QStringList{"2-2:isLiked"});
        QVERIFY(songs.data(songs.index(2), songs.roleNames().key("isLiked")).toBool());
        // Tests the way back and leaves no like behind for later cases.
        playlists->toggleLike(library->allSongList()[2]);
        QVERIFY(!songs.data(songs.index(2), songs.roleNames().key("isLiked")).toBool());
    }

    // Playing a stored song without a platform whose file is in the library makes it playable here:
    // its row says so.
    void aSongMarkedMadeHereAnnouncesItIsPlayable()
    {
        QVERIFY(playlists->newPlaylist(QStringLiteral("Found")));
        const PlaylistPtr found = playlists->playlists().back();
        playlists->addSongtoPlaylist(found->name, song("b")); // a record of its own, as the file gives it
        playlists->showPlaylist(found);
        SongListModel &songs = *models->playlistSongs();
        const int isPlayable = songs.roleNames().key("isPlayable");
        QVERIFY(!songs.data(songs.index(0), isPlayable).toBool());
        ModelSignals signal(&songs);

        PlaylistActions actions(*library, *player, *playlists);
        QTRY_VERIFY(!player->isBusy());
        // The attempt returns false, and yet this same call is what turns isPlayable on. Its
        // result therefore does not tell whether the song is playable afterwards.
        QVERIFY(!actions.tryToPlay(0));
        // contains() leaves room for other changes that the same attempt may announce.
        QVERIFY(signal.changes(songs).contains(QStringLiteral("0-0:isPlayable")));
        QVERIFY(songs.data(songs.index(0), isPlayable).toBool());
        playlists->removePlaylist(found);
    }

    // Artwork found for an album announces the rows of its songs and of the album, and nothing else.
    void foundArtworkUpdatesItsRowsOnly()
    {
        SongListModel &songs = *models->displayedSongs();
        QTRY_VERIFY(!player->isBusy());
        // A song of the album has to be playing, because the case also checks that the player
        // picks up the new artwork.
        QCoro::waitFor(player->playFromPlaylist(3, library->libraryPlaylist())); // "d", of album One
        // The picture is registered before the spies exist, so what they record comes from the
        // fetch below.
        const auto path = QCoro::waitFor(artwork->registerEmbeddedAlbumArt(QStringLiteral("One"), QStringLiteral("X"), "art"));
        QVERIFY(path);
        ModelSignals songSignals(&songs);
        ModelSignals albumSignals(models->albums());
        QSignalSpy playerChanged(player, &PlayerProvider::currentSongArtworkChanged);

        QCoro::waitFor(artwork->fetchAlbumsArtwork(library->albums()));
        // The album's songs are at rows 0 and 3, so there are two signals. A single range 0-3
        // would also touch b and c, which have no new artwork.
        QCOMPARE(songSignals.changes(songs), QStringList({"0-0:imageUrl", "3-3:imageUrl"}));
        QCOMPARE(albumSignals.changes(*models->albums()), QStringList{"0-0:"});
        QCOMPARE(songs.data(songs.index(0), songs.roleNames().key("imageUrl")).toString(), *path);
        QCOMPARE(library->allSongList()[0]->imageUrl, path); // kept in the record, for every list
        // The albums stand in the order One, Two, Three, and the two without artwork stay empty.
        QCOMPARE(column(*models->albums(), "albumArt"), QStringList({*path, QString(), QString()}));
        QVERIFY(!playerChanged.isEmpty());
        QCOMPARE(player->currentSongArtwork(), *path);
    }

    void queueGrowsByOneRowOnPlayNext()
    {
        SongListModel &queue = *models->queue();
        QTRY_VERIFY(!player->isBusy());
        // Starting one song of the library queues the whole list, with the mark on row 1.
        QCoro::waitFor(player->playFromPlaylist(1, library->libraryPlaylist()));
        const int isCurrent = queue.roleNames().key("isCurrent");
        QVERIFY(queue.data(queue.index(1), isCurrent).toBool());
        QVERIFY(!queue.data(queue.index(0), isCurrent).toBool());

        ModelSignals signal(&queue);
        player->addToPlayNext(song("new"));
        QCOMPARE(column(queue, "trackName"), QStringList({"a", "b", "new", "c", "d", "e"}));
        QCOMPARE(signal.inserted.count(), 1);
        // The current song is at row 1, so the new one goes in at row 2, directly behind it, and
        // not at the end of the queue.
        QCOMPARE(signal.inserted.front().mid(1), QVariantList({2, 2}));
        QCOMPARE(signal.reset.count(), 0);
        // init() does not touch the queue, so it is emptied here for the cases that follow.
        player->clearState();
    }

    void playlistRowsFollowTheStore()
    {
        PlaylistListModel &rows = *models->playlists();
        // Counted relative to the rows already there, since the store is not emptied between
        // cases.
        const int before = rows.rowCount();
        QVERIFY(playlists->newPlaylist(QStringLiteral("Late")));
        QCOMPARE(rows.rowCount(), before + 1);

        ModelSignals signal(&rows);
        playlists->addSongtoPlaylist(QStringLiteral("Late"), library->allSongList()[0]);
        // A single arg() fills both places, and the new playlist comes last, so its row equals the
        // earlier count: with 1 row before, the text is "1-1:songCount".
        QCOMPARE(signal.changes(rows), QStringList{QStringLiteral("%1-%1:songCount").arg(before)});
        QCOMPARE(column(rows, "songCount").back(), QStringLiteral("1"));

        playlists->removePlaylist(playlists->playlists().back());
        QCOMPARE(rows.rowCount(), before);
    }

    void albumsArtistsAndGenresFollowTheFilter()
    {
        // Splitting "Y, Z" at the comma keeps the space, so " Z" from song b and "Z" from song e
        // count as two artists.
        const QStringList allArtists{"X", "Y", " Z", "Z"};
        // A load's rebuild holds each genre once per song; its sort announces only the displayed
        // songs, so the menu never lists the copies.
        library->lists().rebuildDerivedLists();
        // Five songs with one genre each give five entries, although only Rock and Jazz occur.
        QCOMPARE(library->genres().size(), 5);
        library->sortTrackNameAscending();
        QCOMPARE(column(*models->genres(), "name"), QStringList({"All", "Jazz", "Rock"}));
        library->lists().filterAlbumsByGenre(); // as the load goes on to do
        library->getGenres();
        QCOMPARE(column(*models->albums(), "albumName"), QStringList({"One", "Two", "Three"}));
        QCOMPARE(column(*models->artists(), "name"), allArtists);
        QCOMPARE(column(*models->genres(), "name"), QStringList({"All", "Jazz", "Rock"}));

        library->filterByGenre(QStringLiteral("Jazz"));
        QCOMPARE(column(*models->albums(), "albumName"), QStringList{"Two"});
        // Song b also names Z, but the album's row gives Y alone.
        QCOMPARE(column(*models->albums(), "artistNames"), QStringList{"Y"});
        QCOMPARE(column(*models->artists(), "name"), QStringList({"Y", " Z"}));
        // These two models ignore the filter and still show the complete lists.
        QCOMPARE(column(*models->allAlbums(), "albumName"), QStringList({"One", "Two", "Three"}));
        QCOMPARE(column(*models->allArtists(), "name"), allArtists);
    }

    // The artist view's strip: the opened artist's albums of the complete list.
    void artistAlbumsFollowTheOpenedArtist()
    {
        // The filter hides album One, so finding it under artist X proves that the strip does not
        // depend on the filter.
        library->filterByGenre(QStringLiteral("Jazz"));
        library->showArtist(QStringLiteral("X"));
        QCOMPARE(column(*models->artistAlbums(), "albumName"), QStringList{"One"});
        library->showArtist(QStringLiteral("Y"));
        QCOMPARE(column(*models->artistAlbums(), "albumName"), QStringList{"Two"});
    }

    void searchRowsFollowTheSearch()
    {
        search->buildResults(QStringLiteral("z"));
        // No song title contains a "z", and the songs by those artists are not found through their
        // artist's name.
        QCOMPARE(models->searchSongs()->rowCount(), 0);
        QCOMPARE(column(*models->searchArtists(), "name"), QStringList({" Z", "Z"}));
        // The rows join the sections into one list, each with a title row before its finds. The
        // empty song section gets no title row.
        QCOMPARE(column(*models->searchRows(), "kind"), QStringList({"title", "artist", "artist"}));
        QCOMPARE(column(*models->searchRows(), "artistName"), QStringList({"", " Z", "Z"}));
        search->buildResults(QStringLiteral("C"));
        QCOMPARE(column(*models->searchSongs(), "trackName"), QStringList{"c"});
        // A found row also carries its section's title, so the kind role is what tells the two
        // sorts of row apart.
        QCOMPARE(column(*models->searchRows(), "title"), QStringList({"Songs", "Songs"}));
        QCOMPARE(column(*models->searchRows(), "trackName"), QStringList({"", "c"}));
        // A title row has -1. For c the 0 is its place among the found songs, not its row in this
        // model, which is 1.
        QCOMPARE(column(*models->searchRows(), "sourceRow"), QStringList({"-1", "0"}));

        // The playing mark reaches the found song's row.
        ModelSignals signal(models->searchRows());
        search->playFromSearch(0);
        QTRY_COMPARE(signal.changes(*models->searchRows()), QStringList{"1-1:isCurrent"});
        // The title row has no such value and reads as an empty text, not as "false".
        QCOMPARE(column(*models->searchRows(), "isCurrent"), QStringList({"", "true"}));
    }

    // Each keystroke changes the found rows in place: the rows that stay keep their delegates.
    void searchRowsChangeOnlyWhereTheResultsDo_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("query");
        // Written as the kind, then first and last row: "+" for inserted, "-" for removed and "~"
        // for changed. The order counts, because each range uses the row numbers valid at that
        // moment.
        QTest::addColumn<QStringList>("signalled");
        QTest::addColumn<QStringList>("rows");
        // Over the songs cloves, glove, love me and lovely, and the artist Lovers.
        QTest::newRow("sections appear with their titles")
            << "zzzz" << "love" << QStringList{"+0-4", "+0-1"}
            << QStringList{"Artists", "Lovers", "Songs", "cloves", "glove", "love me", "lovely"};
        // The start is Artists, Lovers, Songs and the four songs at rows 3 to 6. Rows 3 to 5 go
        // first, while the artist section still stands above them, and then rows 0 and 1 go with
        // that section.
        QTest::newRow("narrower: the rows that go, a section with its title")
            << "love" << "lovel" << QStringList{"-3-5", "-0-1"} << QStringList{"Songs", "lovely"};
        // The reverse: three songs come in at row 1, before lovely, and then the artist section is
        // put above them.
        QTest::newRow("wider: the rows that come") << "lovel" << "love" << QStringList{"+1-3", "+0-1"}
                                                   << QStringList{"Artists", "Lovers", "Songs", "cloves", "glove",
                                                                  "love me", "lovely"};
        // Only glove remains of the four songs. Row 3 showed cloves and is rewritten to glove,
        // while rows 4 to 6 go, so the delegate at row 3 is kept.
        QTest::newRow("another match takes a row's place")
            << "love" << "glove" << QStringList{"-4-6", "~3-3", "-0-1"} << QStringList{"Songs", "glove"};
        QTest::newRow("nothing found") << "glove" << "zzzz" << QStringList{"-0-1"} << QStringList{};
    }
    void searchRowsChangeOnlyWhereTheResultsDo()
    {
        QFETCH(QString, before);
        QFETCH(QString, query);
        QFETCH(QStringList, signalled);
        QFETCH(QStringList, rows);
        library->replaceSongs({song("cloves", {"Olive", {}, {}, {}}), song("glove", {"Lovers", {}, {}, {}}),
                               song("love me", {"Lovers", {}, {}, {}}), song("lovely", {"Olive", {}, {}, {}})});
        // Sets the starting rows before anything is connected, so its signals are not part of the
        // result.
        search->buildResults(before);

        SectionedListModel &found = *models->searchRows();
        // One list for all kinds of signal keeps their order, which separate spies would lose.
        QStringList changes;
        const auto record = [&](QChar kind) {
            return [&changes, kind](const QModelIndex &, int first, int last) {
                changes.append(QStringLiteral("%1%2-%3").arg(kind).arg(first).arg(last));
            };
        };
        connect(&found, &QAbstractItemModel::rowsInserted, this, record(u'+'));
        connect(&found, &QAbstractItemModel::rowsRemoved, this, record(u'-'));
        connect(&found, &QAbstractItemModel::dataChanged, this, [&changes](const QModelIndex &first, const QModelIndex &last) {
            changes.append(QStringLiteral("~%1-%2").arg(first.row()).arg(last.row()));
        });
        // No case expects this entry, so a model that resets itself fails the comparison.
        connect(&found, &QAbstractItemModel::modelReset, this, [&changes] { changes.append(QStringLiteral("reset")); });
        search->buildResults(query);
        // The handlers write to the local list, so they must be cut off before it goes out of
        // scope. Their context object, the test itself, lives on and would not end the
        // connections.
        disconnect(&found, nullptr, this, nullptr);

        QCOMPARE(changes, signalled);
        // A title row by its title, a found row by its artist's name or its song's title.
        const QStringList kinds = column(found, "kind"), titles = column(found, "title"),
                          artists = column(found, "artistName"), songs = column(found, "trackName");
        QStringList shown;
        // A found row is either an artist or a song, so one of the two joined texts is empty.
        for (int row = 0; row < found.rowCount(); ++row)
            shown.append(kinds[row] == u"title" ? titles[row] : artists[row] + songs[row]);
        QCOMPARE(shown, rows);
    }
};

// The models are read directly and no view is shown, so a core application is enough.
LUMETRA_TEST_MAIN_WITH(TestListModels, QCoreApplication)
#include "tst_listmodels.moc"
