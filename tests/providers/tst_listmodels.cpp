/*
 * Checks the rows of the list models and the signals with which they announce a change. One
 * library, one playlist store and one player are created in initTestCase and shared by the tests,
 * and init puts the same five songs back before each of them. A test builds a model over these
 * holders, attaches a QAbstractItemModelTester, changes a holder and compares the visible column
 * and, where it matters, the recorded signals. Playback runs against a scripted web view, so a
 * test can wait for the player without a real page.
 */
#include "app/HolderWiring.h"
#include "core/Preferences.h"
#include "providers/AlbumListModel.h"
#include "providers/ArtistListModel.h"
#include "providers/LibraryProvider.h"
#include "providers/PlayerProviderWindows.h"
#include "providers/PlaylistListModel.h"
#include "providers/PlaylistProvider.h"
#include "providers/SongListModel.h"
#include "support/LibraryTestPeer.h"
#include "support/ScriptedWebView.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QSignalSpy>
#include <QtTest>

using SongFixtures::song;

namespace {
// What a model told its views, by kind of signal.
struct ModelSignals
{
    QSignalSpy inserted, removed, reset, changed;
    explicit ModelSignals(QAbstractItemModel *model)
        : inserted(model, &QAbstractItemModel::rowsInserted), removed(model, &QAbstractItemModel::rowsRemoved),
          reset(model, &QAbstractItemModel::modelReset), changed(model, &QAbstractItemModel::dataChanged)
    {
    }
    // Called between two steps, so that the counts that follow belong to the next step alone.
    void clear()
    {
        inserted.clear();
        removed.clear();
        reset.clear();
        changed.clear();
    }
};

QStringList column(const QAbstractItemModel &model, const QByteArray &role)
{
    // key() looks the role up by its name and gives 0, which is Qt::DisplayRole, for a name the
    // model does not have.
    const int roleId = model.roleNames().key(role);
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.data(model.index(row, 0), roleId).toString());
    return values;
}
}

// The list models follow their holders with the narrowest change they can signal.
class TestListModels : public QObject
{
    Q_OBJECT

    LibraryProvider *library = nullptr;
    PlaylistProvider *playlists = nullptr;
    ScriptedWebView *view = nullptr;
    std::unique_ptr<PlayerProviderWindows> player;

private Q_SLOTS:
    void initTestCase()
    {
        Preferences::load();
        library = new LibraryProvider({}, this);
        playlists = new PlaylistProvider(this);
        QTRY_VERIFY(library->libraryLoaded()); // the library's own start-up load settles first
        auto scripted = std::make_unique<ScriptedWebView>();
        // Taken before the move below, which hands the view to the player and leaves scripted
        // empty. The pointer does not own the view.
        view = scripted.get();
        player = std::make_unique<PlayerProviderWindows>(std::move(scripted), library->libraryPlaylist());
        HolderWiring::connectLibraryToPlayer(*library, *player);
        QTRY_VERIFY(player->isWebViewReady());
    }

    void init()
    {
        // Replaces the library's list directly, without a scan, so the filter and the derived
        // lists have to be brought up to date by the calls below. Positions matter to the tests: b
        // is at index 1, and its first text names two artists.
        LibraryTestPeer::allSongList(*library) = {song("a", {"X", "One", "Rock", 61000}), song("b", {"Y, Z", "Two", "Jazz", {}}),
                                song("c", {"Y", "Two", "Jazz", {}}), song("d", {"X", "One", "Rock", {}}),
                                song("e", {"Z", "Three", "Rock", {}})};
        library->filterByGenre(QStringLiteral("All"));
        library->_rebuildDerivedLists();
        library->filterAlbumsByGenre();
    }

    // The player was built on the library's playlist and wired to the library, so it goes first.
    // The library and the store are children of this object and are destroyed later, with it.
    void cleanupTestCase() { player.reset(); }

    void librarySongsFollowSortsAndFilters()
    {
        SongListModel model(SongListModel::Source::Library, *library, *player, *playlists);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ModelSignals signal(&model);
        QSignalSpy count(&model, &RecordListModel::countChanged);
        QCOMPARE(column(model, "trackName"), QStringList({"a", "b", "c", "d", "e"}));
        // 61000 milliseconds are 1 minute and 1 second.
        QCOMPARE(column(model, "durationText").front(), QStringLiteral("1:01"));

        library->filterByGenre(QStringLiteral("Rock")); // a, d, e: b and c leave in one block
        QCOMPARE(column(model, "trackName"), QStringList({"a", "d", "e"}));
        QCOMPARE(signal.removed.count(), 1);
        // mid(1) drops the parent index and leaves the first and last row: b and c stood at 1 and
        // 2.
        QCOMPARE(signal.removed.front().mid(1), QVariantList({1, 2}));
        QCOMPARE(signal.reset.count(), 0);
        QCOMPARE(count.count(), 1);

        signal.clear();
        library->sortTrackNameDescending();
        QCOMPARE(column(model, "trackName"), QStringList({"e", "d", "a"}));
        // The same three songs in another order keep the row count, so the model reports changed
        // data and neither moves nor resets rows.
        QCOMPARE(signal.reset.count() + signal.inserted.count() + signal.removed.count(), 0);
        QCOMPARE(signal.changed.count(), 1);

        library->filterByGenre(QStringLiteral("Jazz")); // nothing in common: a reset
        QCOMPARE(column(model, "trackName"), QStringList({"b", "c"}));
        QCOMPARE(signal.reset.count(), 1);
        QCOMPARE(model.count(), 2);

        // A list changed without notification is shown as it was until the next notification.
        library->clearFilter();
        QCOMPARE(model.rowCount(), 2);
        // Used here for the notification it causes: the model then drops its two old rows and
        // shows the five songs of the cleared filter.
        library->getGenres();
        QCOMPARE(model.rowCount(), 5);
    }

    // Each list marks the playing song under its own rule: the library's rows and a playlist's rows
    // only while that list is the queue, the queue's, album's and artist's rows whatever plays.
    void currentRowsUnderEachListsRule_data()
    {
        QTest::addColumn<SongListModel::Source>("source");
        QTest::addColumn<bool>("playingFromLibrary");
        QTest::addColumn<bool>("marked");
        using S = SongListModel::Source;
        QTest::newRow("library, library playing") << S::Library << true << true;
        QTest::newRow("library, a playlist playing") << S::Library << false << false;
        QTest::newRow("playlist, library playing") << S::SelectedPlaylist << true << false;
        QTest::newRow("playlist, that playlist playing") << S::SelectedPlaylist << false << true;
        QTest::newRow("artist's songs, a playlist playing") << S::ArtistSongs << false << true;
    }
    void currentRowsUnderEachListsRule()
    {
        QFETCH(SongListModel::Source, source);
        QFETCH(bool, playingFromLibrary);
        QFETCH(bool, marked);
        QTRY_VERIFY(!playlists->isLoading());
        QVERIFY(playlists->newPlaylist(QStringLiteral("Road")));
        const PlaylistPtr road = playlists->playlists().back();
        // Index 1 is b. It is now in the library, in Road and among the songs of Y, so whether its
        // row is marked depends on the rule of the list and not on its contents.
        playlists->addSongtoPlaylist(road->name, library->allSongList()[1]);
        playlists->showPlaylist(road);
        library->showArtist(QStringLiteral("Y")); // b and c
        QTRY_VERIFY(!player->isBusy());
        // Both calls start b, which is row 1 of the library and row 0 of Road; they differ in the
        // list that becomes the queue.
        QCoro::waitFor(playingFromLibrary ? player->playFromPlaylist(1, library->libraryPlaylist())
                                          : player->playFromPlaylist(0, road));

        SongListModel model(source, *library, *player, *playlists);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int isCurrent = model.roleNames().key("isCurrent");
        QStringList markedTitles;
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.data(model.index(row), isCurrent).toBool())
                markedTitles.append(model.data(model.index(row), model.roleNames().key("trackName")).toString());
        QCOMPARE(markedTitles, marked ? QStringList{"b"} : QStringList{});
        // The store outlives the row, and the next row creates Road again, which is refused while
        // a list of that name exists.
        playlists->removePlaylist(road);
    }

    void playlistRowsFollowTheStore()
    {
        QTRY_VERIFY(!playlists->isLoading());
        PlaylistListModel model(*playlists);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Lists from other tests may still be in the shared store, so the test compares with this
        // count and not with a fixed number.
        const int before = model.rowCount();
        QVERIFY(playlists->newPlaylist(QStringLiteral("Late")));
        QCOMPARE(model.rowCount(), before + 1);
        playlists->removePlaylist(playlists->playlists().back());
        QCOMPARE(model.rowCount(), before);
    }

    void queueGrowsByOneRowOnPlayNext()
    {
        SongListModel model(SongListModel::Source::Library, *library, *player, *playlists);
        // The model starts on the library and is switched before the queue is filled, so the rows
        // below also show that a changed source is followed.
        model.setSource(SongListModel::Source::Queue);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCoro::waitFor(player->playFromPlaylist(1, library->libraryPlaylist()));
        const int isCurrent = model.roleNames().key("isCurrent");
        QVERIFY(model.data(model.index(1), isCurrent).toBool());
        QVERIFY(!model.data(model.index(0), isCurrent).toBool());

        ModelSignals signal(&model);
        player->addToPlayNext(song("new"));
        QCOMPARE(column(model, "trackName"), QStringList({"a", "b", "new", "c", "d", "e"}));
        QCOMPARE(signal.inserted.count(), 1);
        // b plays at row 1, so the new song goes in at row 2, and first and last are both 2.
        QCOMPARE(signal.inserted.front().mid(1), QVariantList({2, 2}));
        QCOMPARE(signal.reset.count(), 0);
        // The player is shared, so the queue of this test is cleared for the tests after it.
        player->clearState();
    }

    void albumsAndArtistsFollowTheGenreFilter()
    {
        AlbumListModel albums(*library);
        ArtistListModel artists(*library);
        QAbstractItemModelTester albumTester(&albums, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester artistTester(&artists, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(column(albums, "albumName"), QStringList({"One", "Two", "Three"}));
        // Names come in order of first appearance. The text "Y, Z" of song b is cut at the comma
        // and gives "Y" and " Z" with its blank, which is listed apart from the "Z" of song e.
        QCOMPARE(column(artists, "name"), QStringList({"X", "Y", " Z", "Z"}));

        library->filterByGenre(QStringLiteral("Jazz"));
        QCOMPARE(column(albums, "albumName"), QStringList{"Two"});
        QCOMPARE(column(albums, "artistNames"), QStringList{"Y"});
        // X and Z have Rock songs alone, so they go; Y and " Z" stay through b and c.
        QCOMPARE(column(artists, "name"), QStringList({"Y", " Z"}));
    }
};

// Models, player and scripted view run here without a GUI application.
LUMETRA_TEST_MAIN_WITH(TestListModels, QCoreApplication)
#include "tst_listmodels.moc"
