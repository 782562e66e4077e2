#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "playlists/PlaylistProvider.h"
#include "support/ScriptedWebView.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"
#include "ui/SongActions.h"

#include <QSignalSpy>
#include <QtTest>

using SongFixtures::song;
using SongFixtures::titles;

// What song rows and the playing bar do, by row and by path.
class TestSongActions : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    LibraryProvider *library = nullptr;
    PlaylistProvider *playlists = nullptr;
    std::unique_ptr<PlayerProviderWindows> player;
    std::unique_ptr<SongActions> actions;

    QString playingTitle() const { return player->currentSong() ? player->currentSong()->trackName : QString(); }

private Q_SLOTS:
    void initTestCase()
    {
        library = new LibraryProvider(preferences, {}, this);
        playlists = new PlaylistProvider(this);
        QTRY_VERIFY(library->libraryLoaded());
        QTRY_VERIFY(!playlists->isLoading());
        library->lists().replaceSongs({song(QStringLiteral("b")), song(QStringLiteral("a")), song(QStringLiteral("c"))});
        player = std::make_unique<PlayerProviderWindows>(preferences, std::make_unique<ScriptedWebView>(),
                                                         library->libraryPlaylist(),
                                                         TestHolders::fastPlayerTiming());
        actions = std::make_unique<SongActions>(*library, *player, *playlists);
        player->startPage();
        QTRY_VERIFY(player->isWebViewReady());
    }

    void init() { QTRY_VERIFY(!player->isBusy()); }

    void cleanupTestCase()
    {
        actions.reset();
        player.reset();
    }

    void likeFollowsTheCurrentSong()
    {
        QSignalSpy changed(actions.get(), &SongActions::currentSongLikedChanged);
        actions->toggleCurrentSongLike(); // nothing plays: nothing to like
        QVERIFY(!actions->currentSongLiked());
        QVERIFY(playlists->favorites()->songList->empty());

        actions->playLibrarySong(1);
        QTRY_COMPARE(playingTitle(), QStringLiteral("a"));
        actions->toggleCurrentSongLike();
        QVERIFY(actions->currentSongLiked());
        QVERIFY(!changed.isEmpty());
        actions->toggleCurrentSongLike();
        QVERIFY(!actions->currentSongLiked());
    }

    // Rows outside their list are refused; the others play from their list, which becomes the queue.
    void rowsPlayFromTheirList_data()
    {
        QTest::addColumn<bool>("fromQueue");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("playing");
        QTest::newRow("library row") << false << 2 << "c";
        QTest::newRow("library row past the end") << false << 3 << "a";
        QTest::newRow("queue row") << true << 0 << "b";
        QTest::newRow("queue row before the start") << true << -1 << "a";
    }
    void rowsPlayFromTheirList()
    {
        QFETCH(bool, fromQueue);
        QFETCH(int, row);
        QFETCH(QString, playing);
        actions->playLibrarySong(1);
        QTRY_COMPARE(playingTitle(), QStringLiteral("a"));
        QTRY_VERIFY(!player->isBusy());
        fromQueue ? actions->playQueueSong(row) : actions->playLibrarySong(row);
        QTRY_COMPARE(playingTitle(), playing);
        QCOMPARE(player->currentPlaylist(), library->libraryPlaylist());
    }

    // "Play all" queues the displayed songs as they are at that moment.
    void playAllQueuesACopy()
    {
        actions->playAll();
        QTRY_COMPARE(player->currentPlaylistName(), QStringLiteral("Playing Queue"));
        QCOMPARE(playingTitle(), QStringLiteral("b"));
        library->sortTrackNameAscending();
        QCOMPARE(titles(*player->currentPlaylist()->songList), QStringList({"b", "a", "c"}));
    }

    void playNextByPath()
    {
        actions->playLibrarySong(0);
        QTRY_VERIFY(!player->isBusy());
        actions->addToPlayNext(library->allSongList()[2]->path);
        QCOMPARE(titles(*player->currentPlaylist()->songList).mid(0, 2), QStringList({"a", "c"}));
        QTest::ignoreMessage(QtDebugMsg, "No song at /nowhere.mp3");
        const qsizetype before = player->currentPlaylist()->songList->size();
        actions->addToPlayNext(QStringLiteral("/nowhere.mp3"));
        QCOMPARE(player->currentPlaylist()->songList->size(), before);
    }
};

LUMETRA_TEST_MAIN_WITH(TestSongActions, QCoreApplication)
#include "tst_songactions.moc"
