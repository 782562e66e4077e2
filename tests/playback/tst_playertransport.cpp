/*
 * Runs the player's queue and transport against a scripted web view that records the scripts it is
 * sent, so a song counts as started when its play script turns up in that record. One library and
 * one playlist store serve the whole run, while init builds a new player and page for each test
 * row and cleanup destroys them. A test usually brings the player to a known state through the
 * helpers, which empty the record, then acts and compares the record, the current song and its
 * index.
 */
#include "app/HolderWiring.h"
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "playback/PlayerScripts.h"
#include "playlists/PlaylistProvider.h"
#include "support/ScriptedWebView.h"
#include "support/SignalLog.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include <map>

using SongFixtures::song;
using SongFixtures::titles;

namespace {
enum class Press { next, previous };
}
Q_DECLARE_METATYPE(Press)

// The queue and transport of the player, on a scripted page, with its guards cut short.
class TestPlayerTransport : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    // The same values go to the player and to the waits in the tests, so both sides agree on how
    // long a guard lasts.
    const PlayerTiming timing = TestHolders::fastPlayerTiming();
    LibraryProvider *library = nullptr;
    PlaylistProvider *playlists = nullptr;
    // Not owned: the player holds the view, so this pointer is good only from init until cleanup
    // resets the player.
    ScriptedWebView *view = nullptr;
    std::unique_ptr<PlayerProviderWindows> player;

    // The library shows songs "s0" to "s<count - 1>" and is the queue.
    void showLibrary(int count)
    {
        library->lists().replaceSongs(SongFixtures::numbered(count, QStringLiteral("s")));
    }

    // Titles whose play script the page received, in order; the log is emptied.
    QStringList takePlayed()
    {
        QStringList played;
        const QString prefix = QStringLiteral("playWithPath(\"");
        for (const QString &script : std::as_const(view->scripts)) {
            if (!script.startsWith(prefix))
                continue;
            // Takes the part after the last slash and drops the closing quote and bracket: a
            // script ending in /s1.mp3") gives s1.mp3, and after percent-decoding the base name
            // s1.
            const QString encoded = script.mid(script.lastIndexOf(u'/') + 1).chopped(2);
            played.append(QFileInfo(QUrl::fromPercentEncoding(encoded.toUtf8())).completeBaseName());
        }
        // Everything goes, not just the play scripts, so a caller that also cares about seek,
        // pause or loop scripts has to look at them first.
        view->scripts.clear();
        return played;
    }

    // Starts a song and runs the event loop until the player's coroutine has finished, so the
    // caller gets a player that is no longer busy and a record without this start. A failed check
    // here ends only this helper, not the test that called it.
    void play(int index, const PlaylistPtr &playlist)
    {
        QCoro::waitFor(player->playFromPlaylist(index, playlist));
        QVERIFY(!player->isBusy());
        takePlayed();
    }

    // Choosing shuffle also starts a song, so this waits out the busy time and throws away the
    // scripts before the caller acts.
    void choosePlayMode(PlayMode mode)
    {
        player->setPlayMode(mode);
        QTRY_VERIFY(!player->isBusy());
        takePlayed();
    }

    QString currentTitle() const { return player->currentSong() ? player->currentSong()->trackName : QString(); }

private Q_SLOTS:
    void initTestCase()
    {
        library = new LibraryProvider(preferences, {}, this);
        playlists = new PlaylistProvider(this);
        QTRY_VERIFY(library->libraryLoaded()); // the library's own start-up load settles first
    }

    void init()
    {
        // The player writes its mode into the shared preferences, so a shuffle row would otherwise
        // leave its mode to the next one.
        preferences.setPlayMode(PlayMode::normal);
        showLibrary(3);
        auto scripted = std::make_unique<ScriptedWebView>();
        view = scripted.get();
        player = std::make_unique<PlayerProviderWindows>(preferences, std::move(scripted), library->libraryPlaylist(),
                                                         timing);
        HolderWiring::connectPlaylistsToPlayer(*playlists, *player);
        player->startPage();
        QTRY_VERIFY(player->isWebViewReady());
        view->scripts.clear();
        QCOMPARE(player->currentPlaylist(), library->libraryPlaylist());
    }

    void cleanup() { player.reset(); }

    // An empty title in the last column means that the press must start nothing. The three ordered
    // modes behave alike at the first song and in the middle; they part only at the last, where
    // repeat all wraps from s2 to s0.
    void nextAndPreviousAtTheEnds_data()
    {
        QTest::addColumn<PlayMode>("mode");
        QTest::addColumn<int>("from");
        QTest::addColumn<Press>("press");
        QTest::addColumn<QString>("started");
        using M = PlayMode;
        for (const auto &[mode, name] : std::map<M, const char *>{
                 {M::normal, "normal"}, {M::repeatOne, "repeat one"}, {M::repeatAll, "repeat all"}}) {
            QTest::addRow("%s: previous on the first", name) << mode << 0 << Press::previous << "";
            QTest::addRow("%s: next in the middle", name) << mode << 1 << Press::next << "s2";
            QTest::addRow("%s: previous in the middle", name) << mode << 1 << Press::previous << "s0";
        }
        QTest::newRow("normal: next on the last") << M::normal << 2 << Press::next << "";
        QTest::newRow("repeat one: next on the last") << M::repeatOne << 2 << Press::next << "";
        QTest::newRow("repeat all: next on the last") << M::repeatAll << 2 << Press::next << "s0";
        // In shuffle mode "from" is the position in the order.
        QTest::newRow("shuffle: previous at the start of the order") << M::shuffle << 0 << Press::previous << "";
        QTest::newRow("shuffle: next at the end of the order") << M::shuffle << 2 << Press::next << "";
    }

    void nextAndPreviousAtTheEnds()
    {
        QFETCH(PlayMode, mode);
        QFETCH(int, from);
        QFETCH(Press, press);
        QFETCH(QString, started);
        choosePlayMode(mode);
        if (mode == PlayMode::shuffle) {
            // Choosing shuffle has already started position 0, so this many presses of Next reach
            // the wanted position; 2 is the last of three.
            for (int step = 0; step < from; ++step)
                player->playNext();
            QTRY_VERIFY(!player->isBusy());
            QCOMPARE(player->shufflePosition(), from);
        } else {
            play(from, library->libraryPlaylist());
        }
        takePlayed();
        const QString before = currentTitle();

        QSignalSpy songChanges(player.get(), &PlayerProvider::currentSongChanged);
        press == Press::next ? player->playNext() : player->playPrevious();
        QCOMPARE(songChanges.count(), started.isEmpty() ? 0 : 1);
        QCOMPARE(takePlayed(), started.isEmpty() ? QStringList() : QStringList{started});
        QCOMPARE(currentTitle(), started.isEmpty() ? before : started);
        // Holds in shuffle too: the index counts places in the library's list, not in the shuffled
        // order.
        QCOMPARE(player->currentIndex(), positionOf(currentTitle()));
    }

    void shuffleOrders_data()
    {
        QTest::addColumn<int>("indexFirst");
        // Zero stands for no fixed first song here, since the body then expects all six orders of
        // three songs.
        QTest::newRow("default") << 0;
        QTest::newRow("index 3 first") << 3;
    }

    // A permutation each time; every order of three songs equally likely.
    void shuffleOrders()
    {
        QFETCH(int, indexFirst);
        showLibrary(10);
        player->shuffle(indexFirst);
        std::vector<int> order = player->shuffleOrder();
        if (indexFirst != 0)
            QCOMPARE(order.front(), indexFirst);
        std::sort(order.begin(), order.end());
        QCOMPARE(order, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

        showLibrary(3);
        const int smallFirst = indexFirst == 0 ? 0 : 1;
        std::map<std::vector<int>, int> seen;
        const int rounds = 6000;
        for (int round = 0; round < rounds; ++round) {
            player->shuffle(smallFirst);
            ++seen[player->shuffleOrder()];
        }
        // With index 1 first only the two orders starting with 1 can occur.
        const int expectedOrders = smallFirst == 0 ? 6 : 2;
        QCOMPARE(int(seen.size()), expectedOrders);
        // Six orders give a mean of 1000 and a margin of 166; two give 3000 and 500. Both margins
        // are over five standard deviations wide, these being about 29 and 39, so an even shuffle
        // practically never fails here.
        for (const auto &[order, count] : seen)
            QVERIFY2(std::abs(count - rounds / expectedOrders) < rounds / expectedOrders / 6,
                     qPrintable(QString::number(count)));
    }

    // Choosing the mode starts the first song of the order, and nine presses of Next add the other
    // nine, so the record must list all ten in that order. One more press finds the end and must
    // neither start a song nor draw a new order.
    void choosingShuffleWalksTheWholeOrder()
    {
        showLibrary(10);
        player->setPlayMode(PlayMode::shuffle);
        QCOMPARE(preferences.playMode(), PlayMode::shuffle);
        QCOMPARE(view->scripts.first(), PlayerScripts::loop(false));
        const std::vector<int> order = player->shuffleOrder();
        QCOMPARE(player->shufflePosition(), 0);
        for (int step = 0; step < 9; ++step)
            player->playNext(); // accepted during the pause after each start
        QStringList expected;
        for (int position : order)
            expected.append(QStringLiteral("s%1").arg(position));
        QCOMPARE(takePlayed(), expected);
        QCOMPARE(player->currentIndex(), order.back());

        QSignalSpy songChanges(player.get(), &PlayerProvider::currentSongChanged);
        player->playNext();
        QCOMPARE(songChanges.count(), 0);
        QVERIFY(takePlayed().isEmpty());
        QCOMPARE(player->shuffleOrder(), order);
    }

    // The library's list is the queue: after a sort, Next and Previous go from the song playing.
    void stepsFollowTheCurrentSongAfterTheQueueIsReordered_data()
    {
        QTest::addColumn<Press>("press");
        QTest::addColumn<QString>("started");
        QTest::newRow("next") << Press::next << "s0";
        QTest::newRow("previous") << Press::previous << "s2";
    }
    // If the index stayed at 1 after the sort, Next would start s2 and Previous s4. Following s1
    // to its new place 3 gives s0 at index 4 and s2 at index 2.
    void stepsFollowTheCurrentSongAfterTheQueueIsReordered()
    {
        QFETCH(Press, press);
        QFETCH(QString, started);
        showLibrary(5);
        play(1, library->libraryPlaylist());
        library->sortTrackNameDescending(); // s4 s3 s2 s1 s0
        QCOMPARE(player->currentIndex(), 3);
        press == Press::next ? player->playNext() : player->playPrevious();
        QCOMPARE(takePlayed(), QStringList{started});
    }

    void playFromPlaylistInShuffleModePutsTheChoiceFirst()
    {
        showLibrary(10);
        choosePlayMode(PlayMode::shuffle);
        play(3, library->libraryPlaylist());
        QCOMPARE(player->shuffleOrder().front(), 3);
        QCOMPARE(currentTitle(), QStringLiteral("s3"));
    }

    void busyAndSeekGuards()
    {
        // The task is kept without waiting for it: it runs up to its first suspension at once, so
        // the player is busy before the event loop turns. The two calls that follow meet that
        // state and must be dropped, not queued.
        auto starting = player->playFromPlaylist(1, library->libraryPlaylist());
        QVERIFY(player->isBusy());
        player->playNext();
        QCoro::waitFor(player->playFromPlaylist(2, library->libraryPlaylist()));
        QCoro::waitFor(std::move(starting));
        QCOMPARE(takePlayed(), QStringList{QStringLiteral("s1")});
        QVERIFY(!player->isBusy());

        QElapsedTimer clock;
        // Started before the seek, so the time measured cannot come out shorter than the guard
        // itself.
        clock.start();
        player->seekPosition(10);
        QTest::qWait(int(timing.seekGuard.count()) / 2);
        player->seekPosition(20);
        player->playNext();
        player->playPrevious();
        QCOMPARE(view->scripts, QStringList{PlayerScripts::seek(10)});
        QTRY_VERIFY(!player->isBusy());
        QVERIFY(clock.elapsed() >= timing.seekGuard.count());
        player->seekPosition(30);
        QCOMPARE(view->scripts.last(), PlayerScripts::seek(30));
    }

    // The queue column is a kind of queue, or else the name for a new user playlist. The added
    // song goes right behind the one playing: with s1 playing, it lands at index 2. At -1 no song
    // of the queue is playing, and it goes to the end instead of index 0.
    void playNextIntoEachKindOfQueue_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<int>("playing");
        QTest::addColumn<PlayMode>("mode");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("library") << "library" << 1 << PlayMode::normal << QStringList{"s0", "s1", "new", "s2"};
        QTest::newRow("library, shuffle") << "library" << 1 << PlayMode::shuffle << QStringList{"s0", "s1", "new", "s2"};
        // The song named first was added earlier, yet new comes ahead of it, since an addition
        // goes directly behind the current song.
        QTest::newRow("own playing queue") << "own" << 1 << PlayMode::normal
                                           << QStringList{"s0", "s1", "new", "first", "s2"};
        QTest::newRow("user playlist") << "Mix" << 2 << PlayMode::normal << QStringList{"s0", "s1", "s2", "new"};
        // A user's playlist may bear the very name of the player's own queue and must still be
        // copied, so the name cannot tell the two apart.
        QTest::newRow("user playlist named Playing Queue") << "Playing Queue" << 0 << PlayMode::normal
                                                           << QStringList{"s0", "new", "s1", "s2"};
        QTest::newRow("album list") << "album" << 0 << PlayMode::normal << QStringList{"s0", "new", "s1", "s2"};
        QTest::newRow("not in the queue") << "library" << -1 << PlayMode::normal << QStringList{"s0", "s1", "s2", "new"};
    }

    // Only a queue the player made itself grows; every other list stays as it was.
    void playNextIntoEachKindOfQueue()
    {
        QFETCH(QString, queue);
        QFETCH(int, playing);
        QFETCH(PlayMode, mode);
        QFETCH(QStringList, after);
        PlaylistPtr source = library->libraryPlaylist();
        if (queue == QLatin1String("album")) {
            source = std::make_shared<Playlist>(Playlist{QStringLiteral("X"), std::make_shared<SongList>(library->filteredSongList()),
                                                         PlaylistType::album});
        } else if (queue != QLatin1String("library") && queue != QLatin1String("own")) {
            PlaylistProvider *store = playlists;
            QTRY_VERIFY(!store->isLoading());
            QVERIFY(store->newPlaylist(queue));
            source = store->playlists().back();
            *source->songList = library->filteredSongList();
        }
        if (mode == PlayMode::shuffle)
            choosePlayMode(PlayMode::shuffle);
        if (playing >= 0) {
            play(playing, source);
        } else {
            player->playFromSearch(song(QStringLiteral("elsewhere")));
            QCOMPARE(player->currentIndex(), -1);
        }
        if (queue == QLatin1String("own"))
            player->addToPlayNext(song(QStringLiteral("first")));
        // Holding this pointer also keeps the old queue alive, so a new one cannot come up at the
        // same address and pass for it below.
        const PlaylistPtr before = player->currentPlaylist();
        const QStringList sourceBefore = titles(*source->songList);
        const int current = player->currentIndex();

        QSignalSpy changed(player.get(), &PlayerProvider::queueChanged);
        player->addToPlayNext(song(QStringLiteral("new")));
        QCOMPARE(changed.count(), 1);
        const PlaylistPtr now = player->currentPlaylist();
        QCOMPARE(now->name, QStringLiteral("Playing Queue"));
        QCOMPARE(now->type, PlaylistType::playlist);
        QCOMPARE(titles(*now->songList), after);
        // Compares identity, not contents: the player's own queue grows in place, and any other
        // gives way to a new object.
        QCOMPARE(now == before, queue == QLatin1String("own"));
        if (queue != QLatin1String("own"))
            QCOMPARE(titles(*source->songList), sourceBefore);
        if (mode == PlayMode::shuffle) {
            QCOMPARE(player->shuffleOrder().size(), size_t(4));
            QCOMPARE(player->shuffleOrder()[size_t(player->shufflePosition())], current);
        }
        if (source != library->libraryPlaylist() && queue != QLatin1String("album"))
            playlists->removePlaylist(source);
    }

    // A song from the full list may play although the filter hides it. The queue stays the
    // filtered a and c, so b has no index in it, and Next goes on from -1 to index 0.
    void playFromSearchUnderAGenreFilter()
    {
        library->lists().replaceSongs({song(QStringLiteral("a"), {{}, {}, QStringLiteral("Rock"), {}}),
                                       song(QStringLiteral("b"), {{}, {}, QStringLiteral("Jazz"), {}}),
                                       song(QStringLiteral("c"), {{}, {}, QStringLiteral("Rock"), {}})});
        library->filterByGenre(QStringLiteral("Rock"));
        preferences.setLastSongTime(42);
        player->playFromSearch(library->allSongList()[1]);
        QCOMPARE(takePlayed(), QStringList{QStringLiteral("b")});
        QCOMPARE(player->currentIndex(), -1);
        QCOMPARE(preferences.lastSongTime(), 0);
        QCOMPARE(preferences.lastSongPath(), QStringLiteral("/music/b.mp3"));
        QCOMPARE(player->currentPlaylist(), library->libraryPlaylist());
        QTRY_VERIFY(!player->isBusy());
        player->playNext();
        QCOMPARE(takePlayed(), QStringList{QStringLiteral("a")});
        QCOMPARE(player->currentIndex(), 0);
        QVERIFY(player->isSongSelected(QStringLiteral("LibraryPlaylist"), 0));
        QVERIFY(!player->isSongSelected(QStringLiteral("LibraryPlaylist"), 1));
        QVERIFY(!player->isSongSelected(QStringLiteral("Other"), 0));
    }

    // A restored song is current but not yet loaded in the page. The first toggle therefore sends
    // the full play script, and later ones just resume or pause.
    void togglePlayWithARestoredSong()
    {
        preferences.setLastSongPath(QStringLiteral("/music/s1.mp3"));
        QSignalSpy changed(player.get(), &PlayerProvider::currentSongChanged);
        player->loadLastPlayedSong();
        QCOMPARE(currentTitle(), QStringLiteral("s1"));
        QCOMPARE(player->currentIndex(), 1);
        QCOMPARE(changed.count(), 1); // else the bar showed no song until the player changed again
        QVERIFY(view->scripts.isEmpty());

        QCoro::waitFor(player->togglePlay());
        QCOMPARE(view->scripts.first(), PlayerScripts::initAudioContext);
        QCOMPARE(takePlayed(), QStringList{QStringLiteral("s1")});
        QVERIFY(!view->scripts.contains(PlayerScripts::play));

        QCoro::waitFor(player->togglePlay());
        // The page has not reported running yet, so the player still takes the audio as stopped
        // and resumes; the page's message is what turns the next toggle into a pause.
        QCOMPARE(view->scripts, QStringList{PlayerScripts::play});
        view->postFromPage(QStringLiteral("running"));
        view->scripts.clear();
        QCoro::waitFor(player->togglePlay());
        QCOMPARE(view->scripts, QStringList{PlayerScripts::pause});
    }

    void togglePlayWithoutACurrentSongStartsARandomOne()
    {
        showLibrary(5);
        QCoro::waitFor(player->togglePlay());
        const QStringList played = takePlayed();
        QCOMPARE(played.size(), 1);
        QCOMPARE(played.front(), currentTitle());
        QCOMPARE(player->currentIndex(), positionOf(currentTitle()));
    }

    void songEndFollowsThePlayMode_data()
    {
        QTest::addColumn<PlayMode>("mode");
        QTest::addColumn<QString>("next");
        QTest::newRow("normal") << PlayMode::normal << "s1";
        // Differs from a press of Next, which moves on to the following song even in this mode.
        QTest::newRow("repeat one") << PlayMode::repeatOne << "s0";
    }

    void songEndFollowsThePlayMode()
    {
        QFETCH(PlayMode, mode);
        QFETCH(QString, next);
        choosePlayMode(mode);
        play(0, library->libraryPlaylist());
        view->postFromPage(QStringLiteral("songEnded"));
        QCOMPARE(takePlayed(), QStringList{next});
    }

    // Setting the source hands the song to the page without starting it. Clearing pauses the page
    // and drops the song without a signal from the player, and leaves the index at 0 rather than
    // -1.
    void clearStateAndSource()
    {
        play(2, library->libraryPlaylist());
        QCoro::waitFor(player->setCurrentSongSource());
        QCOMPARE(view->scripts, QStringList{PlayerScripts::setSource(player->_trackUrl(QStringLiteral("/music/s2.mp3")))});
        view->scripts.clear();
        SignalLog announced(*player, PlayerProvider::staticMetaObject);
        player->clearState();
        QCOMPARE(view->scripts, QStringList{PlayerScripts::pause});
        QVERIFY(!player->currentSong());
        QCOMPARE(player->currentIndex(), 0);
        QCOMPARE(announced.take(), QStringList());
    }

private:
    // Gives -1 for a title the filtered list lacks, the same value the player uses for a song
    // outside its queue.
    int positionOf(const QString &title) const { return int(titles(library->filteredSongList()).indexOf(title)); }
};

LUMETRA_TEST_MAIN_WITH(TestPlayerTransport, QCoreApplication)
#include "tst_playertransport.moc"
