/*
 * Runs library and search operations on one shared set of holders and compares, by name, the
 * signals each one emits. The holders are built once and the song list is reseeded before each
 * test, so a log opened inside a test misses the seeding. Taking from a log empties it, and the
 * tests use this to split a build into stretches: before a step, during it, up to the finish and
 * after it. Names are compared in alphabetical order with repeats counted, so the order of
 * emission is not checked.
 */
#include "app/HolderWiring.h"
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "search/SearchProvider.h"
#include "support/AudioFixtures.h"
#include "support/RecordingUrlLauncher.h"
#include "support/ScriptedWebView.h"
#include "support/SignalLog.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"
#include "ui/MenuProvider.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QtTest>

#include <chrono>

using namespace std::chrono_literals;
using SongFixtures::song;

namespace {
enum class Operation { sortByTitle, sortByDuration, filterByGenre, showAllGenres, shortKeystroke, keystroke, buildStep };

// What the end of a build announces: every list it replaced, once, and the state that lets the
// views show them.
QStringList wholeLibrary()
{
    // The status text stands here twice because repeats count: its signal is expected two times
    // after the build has finished, every other name once.
    QStringList names{"albumsChanged",         "allSongsChanged",          "artistsChanged",
                      "buildProgressChanged",  "displayedAlbumsChanged",   "displayedArtistsChanged",
                      "displayedSongsChanged", "genreFilterActiveChanged", "genresChanged",
                      "isScanningChanged",     "libraryLoadedChanged",     "libraryStatusTextChanged",
                      "libraryStatusTextChanged", "selectedAlbumChanged", "selectedAlbumHeaderArtChanged",
                      "selectedArtistChanged", "showingAlbumSongsChanged", "showingArtistSongsChanged",
                      "songCountChanged"};
    // The comparison goes element by element, so sorting lets the names above stand in any order.
    names.sort();
    return names;
}
}
// Lets a QVariant hold the enum, which the data column and QFETCH need. It has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Operation)

// What each operation announces: only the properties and lists it changed, so that a view bound to
// anything else is not evaluated again.
class TestChangeSignals : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    QTemporaryDir music;
    // Members are destroyed in reverse order: search goes before the player and library it was
    // built on, and the player before the library whose playlist it was given.
    std::unique_ptr<LibraryProvider> library;
    std::unique_ptr<PlayerProviderWindows> player;
    RecordingUrlLauncher launcher;
    std::unique_ptr<MenuProvider> menu;
    std::unique_ptr<SearchProvider> search;

    // Two of the three songs are Rock, so filtering by that genre leaves a real subset. Titles and
    // durations differ, so each sort has something to order.
    void seedSongs()
    {
        library->lists().replaceSongs({
            song("Hello World", {"Adele", "One", "Pop", 61000}),
            song("say hello", {"The Beatles", "Two", "Rock", 30000}),
            song("Yellow", {"Coldplay", "Three", "Rock", 90000}),
        });
    }

    // Runs a build over the music folder and keeps what one of its progress steps announced.
    void runBuildStep(SignalLog &libraryLog, QStringList &step)
    {
        // A failed check below returns from this helper only. The step then stays empty and the
        // caller's comparison fails as well.
        QSignalSpy progress(library.get(), &LibraryProvider::buildProgressChanged);
        auto building = library->createLibrary(false);
        // Once a file has been counted the start of the build is over, so the take below throws
        // away its signals and leaves the log empty for one step.
        QTRY_VERIFY_WITH_TIMEOUT(library->scannedFiles() > 0, 10000);
        libraryLog.take();
        progress.clear();
        // Returns at the next progress signal. The pause between files keeps the following step
        // out of the log while it is taken.
        QVERIFY(progress.wait(5000));
        step = libraryLog.take();
        // The build must end here, or its remaining signals would reach the log of a later test.
        QCoro::waitFor(std::move(building));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Four tones give the build several steps, and the song count of 4 checked after a whole
        // build.
        for (const char *name : {"a.wav", "b.wav", "c.wav", "d.wav"})
            QVERIFY(AudioFixtures::makeTone(music.filePath(QString::fromLatin1(name)), 0.2));
        LibraryParts parts;
        parts.timing = TestHolders::fastLibraryTiming();
        parts.timing.filePace = 100ms; // a progress step falls between two files
        library = std::make_unique<LibraryProvider>(preferences, std::move(parts));
        // The start-up load announces changes of its own, so it has to be over before any test
        // listens.
        QTRY_VERIFY(library->libraryLoaded());
        library->addFolderPath(music.path());
        player = std::make_unique<PlayerProviderWindows>(preferences, std::make_unique<ScriptedWebView>(),
                                                         library->libraryPlaylist());
        HolderWiring::connectLibraryToPlayer(*library, *player);
        menu = std::make_unique<MenuProvider>(preferences, launcher);
        search = std::make_unique<SearchProvider>(*library, *player);
        player->startPage();
        QTRY_VERIFY(player->isWebViewReady());
    }

    // Runs before every data row too, so each operation starts from the same three songs whatever
    // the row before it did.
    void init() { seedSongs(); }

    void eachOperationAnnouncesWhatItChanged_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QStringList>("library");
        QTest::addColumn<QStringList>("search");
        const QStringList none;
        // Sorting by title reorders the artists as well as the songs, while sorting by duration
        // touches the displayed songs alone.
        QTest::newRow("sort by title") << Operation::sortByTitle
                                       << QStringList{"artistsChanged", "displayedArtistsChanged", "displayedSongsChanged"}
                                       << none;
        QTest::newRow("sort by duration") << Operation::sortByDuration << QStringList{"displayedSongsChanged"} << none;
        QTest::newRow("genre filter")
            << Operation::filterByGenre
            << QStringList{"displayedAlbumsChanged", "displayedArtistsChanged", "displayedSongsChanged",
                           "genreFilterActiveChanged"}
            << none;
        // The displayed lists are announced again, but genreFilterActiveChanged is absent: the
        // filter was inactive before the call and still is.
        QTest::newRow("all genres while none was chosen")
            << Operation::showAllGenres
            << QStringList{"displayedAlbumsChanged", "displayedArtistsChanged", "displayedSongsChanged"} << none;
        // The two keystroke rows differ by one character: "hel" announces a result only, "hell"
        // announces the term too.
        QTest::newRow("search keystroke, 3 characters") << Operation::shortKeystroke << none
                                                        << QStringList{"resultChanged"};
        QTest::newRow("search keystroke, 4 characters") << Operation::keystroke << none
                                                        << QStringList{"resultChanged", "termChanged"};
        QTest::newRow("build step") << Operation::buildStep
                                    << QStringList{"buildProgressChanged", "libraryStatusTextChanged"} << none;
    }
    void eachOperationAnnouncesWhatItChanged()
    {
        QFETCH(Operation, operation);
        // Both logs listen in every row, so a library operation that disturbed the search, or the
        // reverse, would fail the row.
        SignalLog libraryLog(*library, LibraryProvider::staticMetaObject);
        SignalLog searchLog(*search, SearchProvider::staticMetaObject);
        QStringList announced;
        switch (operation) {
        case Operation::sortByTitle:
            library->sortSongs(QStringLiteral("title-descending"));
            break;
        case Operation::sortByDuration:
            library->sortSongs(QStringLiteral("duration-ascending"));
            break;
        case Operation::filterByGenre:
            library->filterByGenre(QStringLiteral("Rock"));
            break;
        case Operation::showAllGenres:
            library->filterByGenre(QStringLiteral("All"));
            break;
        case Operation::shortKeystroke:
            search->buildSuggestions(QStringLiteral("hel"));
            break;
        case Operation::keystroke:
            search->buildSuggestions(QStringLiteral("hell"));
            break;
        case Operation::buildStep:
            runBuildStep(libraryLog, announced);
            break;
        }
        // A build step has already taken its own signals. Taking again here would replace them
        // with those from the end of the build.
        if (operation != Operation::buildStep)
            announced = libraryLog.take();
        QTEST(announced, "library");
        QTEST(searchLog.take(), "search");
    }

    // Between its start and its end a build announces its counters only: no view reads its lists
    // half done. At the end each list is announced once.
    void aBuildAnnouncesItsListsOnceWhole()
    {
        SignalLog libraryLog(*library, LibraryProvider::staticMetaObject);
        QStringList whileBuilding;
        // Cuts the log at the moment of buildFinished. The log was connected earlier, so that
        // signal is already in it and belongs to the first part; what follows stays for the second
        // take.
        const auto atFinish = connect(library.get(), &LibraryProvider::buildFinished, this,
                                      [&] { whileBuilding = libraryLog.take(); });
        QCoro::waitFor(library->createLibrary(false));
        // The lambda refers to locals of this test while the library lives on, so a later build
        // must not call it.
        disconnect(atFinish);

        QVERIFY(whileBuilding.count(QStringLiteral("buildProgressChanged")) >= 2); // the start and a step
        // How often the counters are announced depends on the number of steps, so they are removed
        // before the exact comparison.
        whileBuilding.removeAll(QStringLiteral("buildProgressChanged"));
        whileBuilding.removeAll(QStringLiteral("libraryStatusTextChanged"));
        // isScanningChanged and libraryLoadedChanged appear here for the start of the build and
        // again in the whole list for its end.
        QCOMPARE(whileBuilding, QStringList({"buildFinished", "buildStarted", "currentSongRebindRequested",
                                             "isScanningChanged", "libraryLoadedChanged"}));
        QCOMPARE(libraryLog.take(), wholeLibrary());
        QCOMPARE(library->genres(), QStringList()); // tones carry no genre
        QCOMPARE(library->songCount(), 4);
    }
};

LUMETRA_TEST_MAIN_WITH(TestChangeSignals, QCoreApplication)
#include "tst_changesignals.moc"
