#include "app/HolderWiring.h"
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "search/SearchProvider.h"
#include "support/RecordingUrlLauncher.h"
#include "support/ScriptedWebView.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"
#include "ui/MenuProvider.h"
#include "ui/RecordRoles.h"

#include <QSignalSpy>
#include <QtTest>

using SongFixtures::song;

namespace {
QStringList titles(const SongList &songs)
{
    QStringList values;
    for (const auto &song : songs)
        values.append(song->trackName);
    return values;
}

QStringList names(const ArtistList &artists)
{
    QStringList values;
    for (const auto &artist : artists)
        values.append(artist->name);
    return values;
}
}

// The search: the stored term, the page's query rules, the matching and the actions on results.
class TestSearchProvider : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    LibraryProvider *library = nullptr;
    std::unique_ptr<PlayerProviderWindows> player;
    RecordingUrlLauncher launcher;
    std::unique_ptr<MenuProvider> menu;
    std::unique_ptr<SearchProvider> search;

private Q_SLOTS:
    void initTestCase()
    {
        library = new LibraryProvider(preferences, {}, this);
        QTRY_VERIFY(library->libraryLoaded()); // the library's own start-up load settles first
        player = std::make_unique<PlayerProviderWindows>(preferences, std::make_unique<ScriptedWebView>(),
                                                         library->libraryPlaylist());
        HolderWiring::connectLibraryToPlayer(*library, *player);
        library->lists().replaceSongs({
            song("Hello World", {"Adele", "One", "Pop", 61000}),
            song("say HELLO", {"The Beatles", "Two", "Rock", {}}),
            song("Yellow", {"Coldplay", "Three", "Rock", {}}),
            song("Über Alles", {"Kraftwerk", "Four", "Electronic", {}}),
            song("Come Together", {"The Beatles", "Two", "Rock", {}}),
            song("So What", {"Miles Hello", "Five", "Jazz", {}}),
        });
    }

    void init()
    {
        library->filterByGenre(QStringLiteral("All"));
        menu = std::make_unique<MenuProvider>(preferences, launcher);
        search = std::make_unique<SearchProvider>(*library, *player);
        HolderWiring::connectSearchToMenu(*search, *menu);
    }

    void cleanup()
    {
        search.reset();
        menu.reset();
    }

    void cleanupTestCase()
    {
        player.reset();
        // Written now: the store would write what is pending when it is destroyed, after the
        // test's home is gone, and leave a folder behind.
        preferences.sync();
    }

    void updateTerm_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::newRow("first term, trimmed") << "" << "  abba  " << "abba";
        QTest::newRow("shorter beginning is ignored") << "hello" << "hel" << "hello";
        QTest::newRow("empty text is a beginning") << "hello" << "" << "hello";
        QTest::newRow("shorter, not a beginning") << "hello" << "help" << "help";
        QTest::newRow("beginning in other case") << "hello" << "HEL" << "HEL";
        QTest::newRow("blank before a beginning") << "hello" << " he" << "he";
        QTest::newRow("longer text") << "hello" << "hello world" << "hello world";
    }
    void updateTerm()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QFETCH(QString, term);
        if (!stored.isEmpty()) {
            search->updateTerm(stored);
            QCOMPARE(search->openPage(), stored);
            QVERIFY(search->termRestored());
        }
        search->updateTerm(text);
        QCOMPARE(search->term(), term);
        // Storing a term clears the mark of a restored one; an ignored text keeps it.
        QCOMPARE(search->termRestored(), !stored.isEmpty() && term == stored);
    }

    void matchesTitlesAndArtistNames_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QStringList>("songs");
        QTest::addColumn<QStringList>("artists");
        const QString all = QStringLiteral("All");
        QTest::newRow("small letters find capitals")
            << "hello" << all << QStringList{"Hello World", "say HELLO"} << QStringList{"Miles Hello"};
        QTest::newRow("capitals find small letters")
            << "HELLO" << all << QStringList{"Hello World", "say HELLO"} << QStringList{"Miles Hello"};
        QTest::newRow("blanks around are ignored") << "  yellow " << all << QStringList{"Yellow"} << QStringList{};
        QTest::newRow("blanks inside count") << "lo w" << all << QStringList{"Hello World"} << QStringList{};
        QTest::newRow("no title by its artist's name")
            << "beatles" << all << QStringList{} << QStringList{"The Beatles"};
        QTest::newRow("beyond ASCII") << "ÜBER" << all << QStringList{"Über Alles"} << QStringList{};
        QTest::newRow("empty matches everything")
            << "" << all << QStringList{"Hello World", "say HELLO", "Yellow", "Über Alles", "Come Together", "So What"}
            << QStringList{"Adele", "The Beatles", "Coldplay", "Kraftwerk", "Miles Hello"};
        QTest::newRow("a title's end and the next title's start do not join")
            << "worldsay" << all << QStringList{} << QStringList{};
        QTest::newRow("a control character matches nothing")
            << QStringLiteral("o") + QChar(u'\0') + QStringLiteral("w") << all << QStringList{} << QStringList{};
        // Songs follow the genre filter; artists come from the whole library.
        QTest::newRow("genre filter") << "o" << "Rock" << QStringList{"say HELLO", "Yellow", "Come Together"}
                                      << QStringList{"Coldplay", "Miles Hello"};
    }
    void matchesTitlesAndArtistNames()
    {
        QFETCH(QString, query);
        QFETCH(QString, genre);
        QFETCH(QStringList, songs);
        QFETCH(QStringList, artists);
        library->filterByGenre(genre);
        search->buildResults(query);
        QCOMPARE(titles(search->result().songs), songs);
        QCOMPARE(names(search->result().artists), artists);
        QCOMPARE(search->hasSongs(), !songs.isEmpty());
        QCOMPARE(search->hasArtists(), !artists.isEmpty());
        QCOMPARE(search->noResults(), songs.isEmpty() && artists.isEmpty());
    }

    void nothingFoundShowsNoResults()
    {
        QSignalSpy changed(search.get(), &SearchProvider::resultChanged);
        search->buildResults(QStringLiteral("zzz"));
        QVERIFY(search->showsResults());
        QVERIFY(search->noResults());
        QCOMPARE(int(search->result().songs.size()), 0);
        QCOMPARE(changed.count(), 1);
    }

    void suggestionsNeedFourCharactersResultsNone_data()
    {
        QTest::addColumn<bool>("submitted");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("term");
        QTest::newRow("typing 3") << false << "hel" << false << "before";
        QTest::newRow("typing 4") << false << "hell" << true << "hell";
        QTest::newRow("typing 4 with blanks") << false << " ye " << true << "ye";
        QTest::newRow("submitted 3") << true << "hel" << true << "before";
        QTest::newRow("submitted empty") << true << "" << true << "before";
    }
    void suggestionsNeedFourCharactersResultsNone()
    {
        QFETCH(bool, submitted);
        QFETCH(QString, query);
        QFETCH(bool, shown);
        QFETCH(QString, term);
        search->updateTerm(QStringLiteral("before"));
        QSignalSpy changed(search.get(), &SearchProvider::resultChanged);
        if (submitted)
            search->buildResults(query);
        else
            search->buildSuggestions(query);
        QCOMPARE(search->showsResults(), shown);
        QCOMPARE(search->hasSongs(), shown);
        QCOMPARE(search->noResults(), false);
        QCOMPARE(search->term(), term);
        // The results are announced once, whatever the term did.
        QCOMPARE(changed.count(), 1);
    }

    // The page used to put the stored term back into every empty query, so its clear button could
    // never clear. The term now comes back once, when the page opens.
    void storedTermComesBackOncePerOpening()
    {
        search->updateTerm(QStringLiteral("hello")); // submitted in the box
        QString query = search->openPage();
        QCOMPARE(query, QStringLiteral("hello"));
        QVERIFY(search->termRestored());
        search->buildSuggestions(query);
        QCOMPARE(int(search->result().songs.size()), 2);
        QVERIFY(!search->termRestored()); // the suggestions stored the term again

        query.clear(); // the clear button
        search->buildSuggestions(query);
        QVERIFY(!search->showsResults());
        search->buildResults(query);
        QCOMPARE(int(search->result().songs.size()), 6); // the empty query, not the term
        QCOMPARE(search->term(), QStringLiteral("hello"));

        // The next opening starts from the term again, and without old results.
        QCOMPARE(search->openPage(), QStringLiteral("hello"));
        QVERIFY(!search->showsResults());
        QCOMPARE(int(search->result().songs.size()), 0);
    }

    void shorterBeginningInTheBoxOpensWithTheStoredTerm()
    {
        // A short term shows no suggestions, so nothing stores it again after it is put back.
        search->updateTerm(QStringLiteral("hel"));
        QCOMPARE(search->openPage(), QStringLiteral("hel"));
        search->buildSuggestions(QStringLiteral("hel"));
        QVERIFY(search->termRestored());

        search->updateTerm(QStringLiteral("he"));
        QCOMPARE(search->openPage(), QStringLiteral("hel"));
        search->updateTerm(QStringLiteral(" yes "));
        QCOMPARE(search->openPage(), QStringLiteral("yes"));
    }

    void freshRunOpensEmpty()
    {
        QCOMPARE(search->openPage(), QString());
        QVERIFY(!search->termRestored());
    }

    void actsOnTheRowsShown()
    {
        search->buildResults(QStringLiteral("o"));
        const QStringList shown = titles(search->result().songs);
        QCOMPARE(shown.indexOf(QStringLiteral("Yellow")), 2);

        search->playFromSearch(2);
        QCOMPARE(player->currentSong()->trackName, QStringLiteral("Yellow"));
        search->addToPlayNext(0);
        const SongList &queue = *player->currentPlaylist()->songList;
        QVERIFY(std::any_of(queue.cbegin(), queue.cend(),
                            [](const SongPtr &song) { return song->trackName == QStringLiteral("Hello World"); }));

        search->buildResults(QStringLiteral("the"));
        QCOMPARE(names(search->result().artists), QStringList{QStringLiteral("The Beatles")});
        search->showArtistSongs(0);
        QCOMPARE(library->selectedArtist()->name, QStringLiteral("The Beatles"));
        QVERIFY(library->showingArtistSongs());
        QCOMPARE(menu->selectedItem(), QStringLiteral("Artists"));
    }

    void rowsNotShownAreRefused()
    {
        search->buildResults(QStringLiteral("yellow"));
        const SongPtr playing = player->currentSong();
        QTest::ignoreMessage(QtWarningMsg, "Search: no song at row 1");
        search->playFromSearch(1);
        QTest::ignoreMessage(QtWarningMsg, "Search: no song at row -1");
        search->addToPlayNext(-1);
        QTest::ignoreMessage(QtWarningMsg, "Search: no artist at row 0");
        search->showArtistSongs(0);
        QCOMPARE(player->currentSong(), playing);
        QCOMPARE(menu->selectedItem(), QStringLiteral("Playing Queue"));
    }

    void artistRowsCountTheirSongs_data()
    {
        QTest::addColumn<std::optional<qint64>>("count");
        QTest::addColumn<QVariant>("text");
        QTest::newRow("none") << std::optional<qint64>() << QVariant();
        QTest::newRow("0") << std::optional<qint64>(0) << QVariant(QStringLiteral("0 song"));
        QTest::newRow("1") << std::optional<qint64>(1) << QVariant(QStringLiteral("1 song"));
        QTest::newRow("2") << std::optional<qint64>(2) << QVariant(QStringLiteral("2 songs"));
    }
    void artistRowsCountTheirSongs()
    {
        QFETCH(std::optional<qint64>, count);
        QFETCH(QVariant, text);
        library->artistList().front()->totalSongs = count;
        search->buildResults(QStringLiteral("adele"));
        const Artist &shown = *search->result().artists.front();
        QCOMPARE(ArtistRoles::data(shown, ArtistRoles::names().key("songCountText")), text);
    }

    // Titles are searched in one block made from the displayed list: it follows a sort and a title
    // changed in place. Last, as it leaves the library sorted.
    void searchFollowsTheLibrary()
    {
        search->buildResults(QStringLiteral("o"));
        QCOMPARE(titles(search->result().songs).first(), QStringLiteral("Hello World"));
        library->sortTrackNameDescending();
        search->buildResults(QStringLiteral("o"));
        QCOMPARE(titles(search->result().songs).first(), QStringLiteral("Yellow"));

        const SongPtr yellow = search->result().songs.front();
        const QString before = yellow->trackName;
        yellow->trackName = QStringLiteral("Mellow Yellow");
        library->lists().rebuildDerivedLists();
        search->buildResults(QStringLiteral("mellow"));
        QCOMPARE(titles(search->result().songs), QStringList{"Mellow Yellow"});
        yellow->trackName = before;
    }
};

LUMETRA_TEST_MAIN(TestSearchProvider)
#include "tst_searchprovider.moc"
