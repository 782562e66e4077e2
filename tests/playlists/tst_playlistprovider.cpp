/*
 * Runs the playlist store against a real playlists.json in the application support folder. The
 * init slot deletes that file and its set-aside copies, so a test starts without stored playlists
 * and writes the file it needs before it builds a store. Loading goes on after construction and a
 * save is a task, so a test waits for isLoading() to turn false before it compares the final
 * lists, and waits for the saves before it reads the file back. Tests of the loading phase build
 * PlaylistProvider directly, because LoadedStore returns after loading has ended.
 */
#include "core/AppPaths.h"
#include "playlists/PlaylistProvider.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"
#include "ui/PlaylistListModel.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using SongFixtures::song;
using SongFixtures::titles;

namespace {
QString playlistsFile()
{
    return AppPaths::applicationSupport() + QStringLiteral("/playlists.json");
}

// A file that cannot be opened gives an empty array, just as an empty file does, so a comparison
// with expected text fails in either case.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text may still sit in the buffer of the QFile here; its destructor flushes and closes
    // it, so the caller can build a store right after this returns.
    file.write(contents);
}

QStringList setAsideFiles()
{
    return QDir(AppPaths::applicationSupport()).entryList({QStringLiteral("playlists.json.bad-*")}, QDir::Files);
}

QStringList names(const PlaylistList &playlists)
{
    return SongFixtures::texts(playlists, &Playlist::name);
}

// Joins the parts without escaping, so name and type must need none and songs must already be a
// JSON array. entry("A") gives {"name":"A","songList":[]}: a null type leaves the key out, which
// lets rows cover entries without a type.
QByteArray entry(const char *name, const char *type = nullptr, const char *songs = "[]")
{
    QByteArray text = "{\"name\":\"" + QByteArray(name) + "\",\"songList\":" + songs;
    if (type)
        text += ",\"type\":\"" + QByteArray(type) + "\"";
    return text + "}";
}

// A store loaded from what the file holds now.
struct LoadedStore
{
    PlaylistProvider store{nullptr};
    // The store is constructed, and so already loading, before this body runs. QTRY_VERIFY
    // processes events while it polls; a plain QVERIFY would check before the load is over.
    LoadedStore() { QTRY_VERIFY(!store.isLoading()); }
};

// Waits until every save started so far has reached the file (saves run in order).
void finishSaves(PlaylistProvider &store)
{
    // Starts one more save and runs the event loop until it is done. The earlier saves are then
    // done too, and the file holds the state at this call.
    QCoro::waitFor(store.savePlaylists());
}
}

// The playlist store and its file.
class TestPlaylistProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QFile::remove(playlistsFile());
        for (const QString &name : setAsideFiles())
            QFile::remove(AppPaths::applicationSupport() + QLatin1Char('/') + name);
    }

    void firstStartHasAnEmptyFavoritesListAndWritesNothing()
    {
        LoadedStore loaded;
        QCOMPARE(names(loaded.store.playlists()), QStringList{QStringLiteral("My Favorites")});
        QCOMPARE(loaded.store.favorites(), loaded.store.playlists().front());
        QVERIFY(loaded.store.favorites()->songList->empty());
        QCOMPARE(loaded.store.favorites()->type, PlaylistType::playlist);
        QCOMPARE(loaded.store.playlistsPath(), playlistsFile());
        // Gives a save that was started after all the time to reach the disk; an immediate check
        // could pass before the write.
        QTest::qWait(50);
        QVERIFY(!QFile::exists(playlistsFile()));
    }

    void loadPutsFavoritesFirstAndReadsTypes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QList<PlaylistType>>("types");
        using T = PlaylistType;
        QTest::newRow("favourites in the middle")
            << '[' + entry("A") + ',' + entry("My Favorites", "playlist") + ',' + entry("B") + ']'
            << QStringList{"My Favorites", "A", "B"} << QList<T>{T::playlist, T::playlist, T::playlist};
        // Favourites missing from the file are added behind the stored lists, not in front of
        // them.
        QTest::newRow("no favourites") << '[' + entry("A", "album") + ']' << QStringList{"A", "My Favorites"}
                                       << QList<T>{T::album, T::playlist};
        // A type name the store does not know is read as playlist, and the entry is kept.
        QTest::newRow("types by name") << '[' + entry("A", "artist") + ',' + entry("B", "nonsense") + ',' +
                                              entry("C", "all") + ']'
                                       << QStringList{"A", "B", "C", "My Favorites"}
                                       << QList<T>{T::artist, T::playlist, T::all, T::playlist};
    }

    void loadPutsFavoritesFirstAndReadsTypes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, order);
        QFETCH(QList<PlaylistType>, types);
        writeFile(playlistsFile(), file);
        LoadedStore loaded;
        QCOMPARE(names(loaded.store.playlists()), order);
        // The comparison of names has fixed the number of lists, and each row gives as many types
        // as names, so types is not indexed past its end.
        for (size_t position = 0; position < loaded.store.playlists().size(); ++position)
            QCOMPARE(loaded.store.playlists()[position]->type, types[qsizetype(position)]);
        QCOMPARE(loaded.store.favorites()->name, QStringLiteral("My Favorites"));
    }

    // The views see the store through its list model, which follows its notifications.
    void loadedPlaylistsReachTheModel_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no file") << QByteArray() << QStringList{"My Favorites"};
        QTest::newRow("no favourites") << '[' + entry("A") + ']' << QStringList{"A", "My Favorites"};
        QTest::newRow("favourites stored") << '[' + entry("A") + ',' + entry("My Favorites") + ']'
                                           << QStringList{"My Favorites", "A"};
    }

    void loadedPlaylistsReachTheModel()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, rows);
        if (!file.isEmpty())
            writeFile(playlistsFile(), file);
        // LoadedStore would not do here: the model has to be attached before the wait for loading,
        // so that the rows must reach it through notifications.
        PlaylistProvider store{nullptr};
        PlaylistListModel model(store);
        QTRY_VERIFY(!store.isLoading());
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.data(model.index(row), Qt::DisplayRole).toString();
        QCOMPARE(shown, rows);
    }

    void unreadableFileIsSetAsideBeforeAnySave_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("not JSON") << QByteArray("[{\"name\":");
        QTest::newRow("not an array") << entry("A");
        // One bad entry condemns the whole file: A is valid, yet the test expects the favourites
        // alone.
        QTest::newRow("entry not an object") << QByteArray("[" + entry("A") + ",3]");
        QTest::newRow("name not a text") << QByteArray(R"([{"name":1,"songList":[]}])");
        QTest::newRow("no song list") << QByteArray(R"([{"name":"A"}])");
        // The entry itself is well formed; its song has a trackName but no path, and that is
        // enough to refuse the file.
        QTest::newRow("song without a path") << '[' + entry("A", "playlist", R"([{"trackName":"x"}])") + ']';
    }

    void unreadableFileIsSetAsideBeforeAnySave()
    {
        QFETCH(QByteArray, file);
        writeFile(playlistsFile(), file);
        LoadedStore loaded;
        QCOMPARE(names(loaded.store.playlists()), QStringList{QStringLiteral("My Favorites")});
        const QStringList aside = setAsideFiles();
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(AppPaths::applicationSupport() + QLatin1Char('/') + aside.front()), file);

        // Goes on with the same store: its save must create a new playlists.json and leave the
        // set-aside file alone, neither replacing it nor adding another.
        QVERIFY(loaded.store.newPlaylist(QStringLiteral("New")));
        finishSaves(loaded.store);
        QVERIFY(readFile(playlistsFile()).contains("\"New\""));
        QCOMPARE(setAsideFiles(), aside);
    }

    void fileRoundTrip()
    {
        // The comma inside the first text and the absent third value must both survive writing and
        // reading.
        SongPtr first = song(QStringLiteral("One"), {QStringLiteral("A, B"), QStringLiteral("X"), std::nullopt, 1000});
        {
            // The block ends the first store before the file is loaded again, so the lists checked
            // below come from the file.
            LoadedStore loaded;
            QVERIFY(loaded.store.newPlaylist(QStringLiteral("  Road  ")));
            loaded.store.addSongtoPlaylist(QStringLiteral("Road"), first);
            loaded.store.addSongtoPlaylist(QStringLiteral("Road"), song(QStringLiteral("Two")));
            finishSaves(loaded.store);
        }
        // Compares the exact text, not the parsed value: favourites first, keys in the order name,
        // songList, type, and no blanks. A change of format shows up here even if the store can
        // still read it.
        QCOMPARE(readFile(playlistsFile()),
                 QByteArray(R"([{"name":"My Favorites","songList":[],"type":"playlist"},)"
                            R"({"name":"Road","songList":[)") +
                     JsonFields::dump(first->toJson()) + ',' + JsonFields::dump(song(QStringLiteral("Two"))->toJson()) +
                     R"(],"type":"playlist"}])");
        QVERIFY(!QFile::exists(playlistsFile() + QStringLiteral(".tmp")));

        LoadedStore reloaded;
        QCOMPARE(names(reloaded.store.playlists()), QStringList({QStringLiteral("My Favorites"), QStringLiteral("Road")}));
        const SongList &songs = *reloaded.store.playlists()[1]->songList;
        QCOMPARE(titles(songs), QStringList({QStringLiteral("One"), QStringLiteral("Two")}));
        QCOMPARE(songs[0]->toJson(), first->toJson());
    }

    // Each save encodes the state at its start; the last one started must win.
    void tenBackToBackSavesEndWithTheLastSnapshot()
    {
        LoadedStore loaded;
        SongList many = SongFixtures::numbered(3000);
        std::vector<QCoro::Task<>> saves;
        for (int number = 0; number < 10; ++number) {
            // The list shrinks with each pass: 3000 songs, then 2700, down to 3000 - 9 * 300 =
            // 300. The last save has the least to write, so if saves overlapped it could finish
            // early and an older, longer list would then replace it in the file.
            loaded.store.favorites()->songList->assign(many.begin(), many.end() - number * 300);
            saves.push_back(loaded.store.savePlaylists());
        }
        for (auto &save : saves)
            QCoro::waitFor(std::move(save));
        const Json saved = JsonFields::parse(readFile(playlistsFile()));
        QCOMPARE(saved[0]["songList"].size(), size_t(300));
        QVERIFY(!QFile::exists(playlistsFile() + QStringLiteral(".tmp")));
    }

    // The user acts before the file is read, "My Favorites" made in the new-playlist dialog among
    // the actions: every playlist reaches the file, which ends with one list of each name.
    void actionsWhileLoadingJoinTheStoredPlaylists_data()
    {
        // Long enough to read that the store is still loading when the actions come.
        QByteArray many = "[";
        for (const auto &each : SongFixtures::numbered(20000))
            many += JsonFields::dump(each->toJson()) + ',';
        // Overwrites the comma after the last song with the closing bracket.
        many.back() = ']';
        const QByteArray longEntry = entry("Long", "playlist", many.constData());
        const auto songs = [](const char *title) {
            return '[' + JsonFields::dump(song(QString::fromUtf8(title))->toJson()) + ']';
        };

        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("favorites");
        QTest::addColumn<QStringList>("road");
        QTest::newRow("no file") << QByteArray() << QStringList{"My Favorites", "Road", "New"} << QStringList{}
                                 << QStringList{"Added"};
        // Lists made while loading come before the stored ones, so Road and New precede Long. The
        // two Road lists become one, with Added ahead of Stored. The constData() pointers refer to
        // temporaries that live until the end of this statement, and entry copies the text before
        // that.
        QTest::newRow("favourites and the same name stored")
            << '[' + entry("Road", "album", songs("Stored").constData()) + ',' + longEntry + ',' +
                   entry("My Favorites", "playlist", songs("Liked").constData()) + ']'
            << QStringList{"My Favorites", "Road", "New", "Long"} << QStringList{"Liked"}
            << QStringList{"Added", "Stored"};
        QTest::newRow("favourites stored twice")
            << '[' + entry("My Favorites", "playlist", songs("Liked").constData()) + ',' + longEntry + ',' +
                   entry("My Favorites", "playlist", songs("Liked too").constData()) + ']'
            << QStringList{"My Favorites", "Road", "New", "Long"} << QStringList{"Liked", "Liked too"}
            << QStringList{"Added"};
        // The closing bracket is missing, so the text proves invalid after the long entry. Long is
        // dropped, while the lists made during loading are kept.
        QTest::newRow("unreadable") << '[' + longEntry << QStringList{"My Favorites", "Road", "New"} << QStringList{}
                                    << QStringList{"Added"};
    }

    void actionsWhileLoadingJoinTheStoredPlaylists()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);
        QFETCH(QStringList, favorites);
        QFETCH(QStringList, road);
        if (!file.isEmpty())
            writeFile(playlistsFile(), file);
        {
            PlaylistProvider store(nullptr);
            // Without a file the read may end first; the outcome must be the same.
            if (!file.isEmpty())
                QVERIFY(store.isLoading());
            // Before the favourites are known a like does nothing, so it cannot make a second list.
            store.toggleLike(song(QStringLiteral("Too early")));
            QVERIFY(!store.favoritesInclude(*song(QStringLiteral("Too early"))));
            QVERIFY(store.newPlaylist(QStringLiteral("Road")));
            store.addSongtoPlaylist(QStringLiteral("Road"), song(QStringLiteral("Added")));
            QVERIFY(store.newPlaylist(QStringLiteral("New")));
            // Taken while the stored favourites are unknown (refused once they are).
            store.newPlaylist(QStringLiteral("My Favorites"));
            QTRY_VERIFY(!store.isLoading());
            // The local names column hides the helper function, hence the leading ::.
            QCOMPARE(::names(store.playlists()), names);
            QCOMPARE(store.favorites(), store.playlists().front());
            finishSaves(store);
        }
        QStringList saved;
        for (const Json &playlist : JsonFields::parse(readFile(playlistsFile())))
            saved << QString::fromStdString(playlist["name"].get<std::string>());
        QCOMPARE(saved, names);

        LoadedStore reloaded;
        QCOMPARE(::names(reloaded.store.playlists()), names);
        QCOMPARE(titles(*reloaded.store.favorites()->songList), favorites);
        // The names compared above include Road in every row, so the iterator can be dereferenced
        // without a check for the end.
        const auto roadList = std::find_if(reloaded.store.playlists().cbegin(), reloaded.store.playlists().cend(),
                                           [](const PlaylistPtr &playlist) { return playlist->name == "Road"; });
        QCOMPARE(titles(*(*roadList)->songList), road);
    }

    // Records read from the file are other objects than the library's records of the same tracks.
    void membershipIsByPath()
    {
        SongPtr stored = song(QStringLiteral("Liked"));
        writeFile(playlistsFile(), "[" + entry("My Favorites", "playlist", "[" + JsonFields::dump(stored->toJson()) + "]") +
                                       "," + entry("Mix", "playlist", "[" + JsonFields::dump(stored->toJson()) + "]") + "]");
        LoadedStore loaded;
        PlaylistProvider &store = loaded.store;
        const SongPtr libraryRecord = song(QStringLiteral("Liked"));
        QVERIFY(store.favoritesInclude(*libraryRecord));
        QVERIFY(!store.favoritesInclude(*song(QStringLiteral("Other"))));

        // The list already holds this track as another object, so the add must not lengthen it.
        // The spy is created later and does not count this call.
        store.addSongtoPlaylist(QStringLiteral("Mix"), libraryRecord);
        QCOMPARE(store.playlists()[1]->songList->size(), size_t(1));

        QSignalSpy changed(&store, &PlaylistProvider::playlistsChanged);
        // The stored record has to be found by its path and removed, although libraryRecord is a
        // different object.
        store.toggleLike(libraryRecord);
        QVERIFY(!store.favoritesInclude(*libraryRecord));
        store.toggleLike(libraryRecord);
        QVERIFY(store.favoritesInclude(*libraryRecord));
        QCOMPARE(store.favorites()->songList->back(), libraryRecord);
        store.removeSongFromPlaylist(*libraryRecord, store.playlists()[1]);
        QVERIFY(store.playlists()[1]->songList->empty());
        // One signal for the unlike, one for the like and one for the removal.
        QCOMPARE(changed.count(), 3);
    }

    void removingFavoritesKeepsLikesSaved()
    {
        LoadedStore loaded;
        PlaylistProvider &store = loaded.store;
        store.toggleLike(song(QStringLiteral("Old")));
        const PlaylistPtr removed = store.favorites();
        store.removePlaylist(removed);
        QVERIFY(store.favorites() != removed);
        QCOMPARE(names(store.playlists()), QStringList{QStringLiteral("My Favorites")});
        QVERIFY(store.favorites()->songList->empty());

        // This like has to land in the replacement list, which is the one that gets saved; in the
        // removed list it would be missing from the file.
        store.toggleLike(song(QStringLiteral("New")));
        finishSaves(store);
        const Json saved = JsonFields::parse(readFile(playlistsFile()));
        QCOMPARE(saved.size(), size_t(1));
        QCOMPARE(saved[0]["songList"][0]["trackName"], "New");
    }

    void newPlaylistNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("stored");
        // Trimmed to Mix, which exists, so it is refused. The stored column is not read for
        // refused names.
        QTest::newRow("blanks around an existing name") << " Mix " << false << "";
        // Names are compared with regard to case, so mix can stand beside Mix.
        QTest::newRow("other letter case") << "mix" << true << "mix";
        QTest::newRow("new name trimmed") << "  Road\t" << true << "Road";
        QTest::newRow("favourites") << "My Favorites" << false << "";
    }

    void newPlaylistNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, added);
        QFETCH(QString, stored);
        LoadedStore loaded;
        QVERIFY(loaded.store.newPlaylist(QStringLiteral("Mix")));
        QSignalSpy changed(&loaded.store, &PlaylistProvider::playlistsChanged);
        QCOMPARE(loaded.store.newPlaylist(name), added);
        QCOMPARE(changed.count(), added ? 1 : 0);
        QCOMPARE(loaded.store.playlists().size(), size_t(added ? 3 : 2));
        if (added)
            QCOMPARE(loaded.store.playlists().back()->name, stored);
        // Waits so that a save of this row is not still writing when the next init removes the
        // file.
        finishSaves(loaded.store);
    }

    void moveSongInTheSelectedPlaylist_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        // The target is a gap counted before the song is taken out: gap 3 lies between C and D, so
        // A goes there and ends at index 2.
        QTest::newRow("down") << 0 << 3 << QStringList{"B", "C", "A", "D"};
        QTest::newRow("up") << 3 << 0 << QStringList{"D", "A", "B", "C"};
        // With four songs, 4 is the gap behind the last one and a valid target.
        QTest::newRow("to the end") << 0 << 4 << QStringList{"B", "C", "D", "A"};
        QTest::newRow("out of range") << 4 << 0 << QStringList{"A", "B", "C", "D"};
    }

    void moveSongInTheSelectedPlaylist()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        LoadedStore loaded;
        PlaylistProvider &store = loaded.store;
        store.newPlaylist(QStringLiteral("Mix"));
        *store.playlists().back()->songList = {song("A"), song("B"), song("C"), song("D")};
        // moveSong is not told which playlist to change; it works on the selected one, so this
        // comes first.
        store.showPlaylist(store.playlists().back());
        QVERIFY(store.showingPlaylist());
        store.moveSong(from, to);
        QCOMPARE(titles(*store.selectedPlaylist()->songList), order);
        store.hidePlaylist();
        QVERIFY(!store.showingPlaylist());
        QCOMPARE(store.selectedPlaylist(), store.playlists().back());
        finishSaves(store);
    }
};

// The waits need an event loop but no GUI, so a QCoreApplication is enough.
LUMETRA_TEST_MAIN_WITH(TestPlaylistProvider, QCoreApplication)
#include "tst_playlistprovider.moc"
