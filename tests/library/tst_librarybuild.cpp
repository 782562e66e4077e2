/*
 * Builds one library over real files in a temporary folder, then puts the same library through an
 * edit, a deletion, a forced re-read, overlapping requests, a stuck tag read and a root folder
 * that goes away. Qt Test runs the slots in the order they are declared, and they share the
 * library, its folder and its database. Counts therefore carry over: 7 songs after the first
 * build, 6 once the deletion test has run, so a slot that is moved or run alone meets other
 * numbers.
 */
#include "app/HolderWiring.h"
#include "core/AppPaths.h"
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "support/AudioFixtures.h"
#include "support/BuildStarts.h"
#include "support/ConsoleCapture.h"
#include "support/ScriptedWebView.h"
#include "support/TagWriter.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QCoroFuture>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {
// Compares paths as exact text and returns null when none matches. The pointer refers to the same
// object as the list, so tests can compare two results to tell a kept song from a rebuilt one.
SongPtr songAt(const SongList &songs, const QString &path)
{
    for (const auto &song : songs)
        if (song->path == path)
            return song;
    return nullptr;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Moves a file's modification time, as saving it again would.
void touchLater(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The time lies 60 seconds ahead, so it differs from the one an earlier build saw even where
    // the file system keeps coarse times. QFile can set a file time only while the file is open.
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
}

// TagLib, or, while `hanging`, a read that does not come back until the test lets it.
class HangingReader : public MetadataReader
{
public:
    std::atomic<bool> hanging = false;
    // Starts with no permits, so a hanging read blocks until the test calls release(). It is
    // mutable because acquire() changes it inside the const read().
    mutable QSemaphore release;
    MediaTags read(const QString &path) const override
    {
        if (!hanging)
            return m_tagLib.read(path);
        // One permit frees one blocked read. The title "Late" marks an answer that came after the
        // give-up, so it must not turn up in a song.
        release.acquire();
        MediaTags tags;
        tags.title = QStringLiteral("Late");
        return tags;
    }

private:
    TagLibMetadataReader m_tagLib;
};
}

// Library builds over real files: tags through TagLib, the metadata cache, "library.db" and the
// player's current song.
class TestLibraryBuild : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    const LibraryTiming timing = TestHolders::fastLibraryTiming();
    const std::shared_ptr<HangingReader> reader = std::make_shared<HangingReader>();
    // Declared before the player, which is given this library's playlist, so the player is
    // destroyed first.
    std::unique_ptr<LibraryProvider> library;
    std::unique_ptr<PlayerProviderWindows> player;
    QTemporaryDir music;
    // Counts row writes, one statement per row. It is atomic because the statement trace that
    // raises it runs on the database's worker thread, not on the test's.
    std::atomic<int> upserts = 0;

    QString file(const QString &name) const { return music.filePath(name); }

    void build(bool changedOnly, bool forceMetadata = false)
    {
        // waitFor() runs the event loop until this build ends. The check after it also fails if
        // another build has already taken over.
        QCoro::waitFor(library->createLibrary(changedOnly, forceMetadata));
        QCOMPARE(library->isScanning(), false);
    }

    // Lets a build that the folder watchers start on their own run out first.
    void settle()
    {
        // Both delays have to pass first: right after a change on disk no build has started yet,
        // so isScanning() would be false and the check would succeed too early.
        QTest::qWait(int(timing.folderEventDelay.count() + timing.folderEditDelay.count()));
        QTRY_VERIFY(!library->isScanning());
    }

    qint64 rowCount() { return library->libraryDatabase().countTracks().result(); }

    QStringList rowPaths()
    {
        QStringList paths;
        for (const auto &row : library->libraryDatabase().loadAllTracks().result())
            paths.append(row.song->path);
        paths.sort();
        return paths;
    }

private Q_SLOTS:
    void initTestCase()
    {
        LibraryParts parts;
        parts.timing = timing;
        parts.metadataReader = reader;
        library = std::make_unique<LibraryProvider>(preferences, std::move(parts));
        player = std::make_unique<PlayerProviderWindows>(preferences, std::make_unique<ScriptedWebView>(),
                                                         library->libraryPlaylist());
        // Wired before the first load and build, so that the player hears of the songs;
        // firstBuild() checks its current song.
        HolderWiring::connectLibraryToPlayer(*library, *player);
        QTRY_VERIFY(library->libraryLoaded());
        library->libraryDatabase().setStatementTrace([this](const QString &sql) {
            if (sql.startsWith(QStringLiteral("INSERT OR REPLACE")))
                ++upserts;
        });

        QDir(music.path()).mkpath(QStringLiteral("Album A"));
        QDir(music.path()).mkpath(QStringLiteral("Live 1999"));
        for (const char *name : {"Album A/one.mp3", "Album A/two.flac", "Live 1999/untitled.ogg", "UPPER.MP3",
                                 "Mixed.Flac", "tone.aif", "truncated.mp3"})
            QVERIFY(AudioFixtures::makeTone(file(QString::fromLatin1(name)), 0.3));
        TagWriter::Tags one;
        one.title = QStringLiteral("One");
        one.artists = {QStringLiteral("A"), QStringLiteral("B")};
        one.album = QStringLiteral("Album A");
        one.albumArtist = QStringLiteral("A");
        // A number in brackets is the ID3 way to name a genre by its index; firstBuild() expects
        // this one back as "Rock".
        one.genre = QStringLiteral("(17)");
        one.pictures = {{QByteArray("\x89PNG front cover"), true}};
        QVERIFY(TagWriter::write(file(QStringLiteral("Album A/one.mp3")), one));
        TagWriter::Tags two;
        two.title = QStringLiteral("Two");
        two.artists = {QStringLiteral("A")};
        two.album = QStringLiteral("Album A");
        two.genre = QStringLiteral("(42)");
        QVERIFY(TagWriter::write(file(QStringLiteral("Album A/two.flac")), two));

        QFile truncated(file(QStringLiteral("truncated.mp3")));
        // Cut to 200 bytes, the file still has content and so counts as a song; the empty one
        // below does not.
        QVERIFY(truncated.resize(200));
        writeBytes(file(QStringLiteral("corrupt.flac")), QByteArray(4096, '\x5a'));
        writeBytes(file(QStringLiteral("empty.mp3")), {});
        // Added last, so that a scan finds the finished set of files.
        library->addFolderPath(music.path());
    }

    void firstBuild()
    {
        ConsoleCapture console;
        build(false);

        // Seven supported files: neither the empty ".mp3" nor the ".aif" counts.
        QCOMPARE(library->foundFiles(), 7);
        QCOMPARE(library->foundFolders(), 2);
        QCOMPARE(library->scannedFiles(), 7);
        QCOMPARE(library->songCount(), 7);
        QVERIFY(!library->firstLoad());
        QVERIFY(library->libraryLoaded());
        QVERIFY(!library->showLibraryDialog());

        const SongPtr one = songAt(library->allSongList(), file(QStringLiteral("Album A/one.mp3")));
        QVERIFY(one);
        QCOMPARE(one->trackName, QStringLiteral("One"));
        QCOMPARE(one->artistNames, QStringLiteral("A, B"));
        QCOMPARE(one->genre, QStringLiteral("Rock"));
        QVERIFY(one->trackDuration.value_or(0) > 0);
        // Without an album tag this song takes the name of its folder, but corrupt.flac, which
        // lies directly in the added folder, gets "<unknown>".
        QCOMPARE(songAt(library->allSongList(), file(QStringLiteral("Live 1999/untitled.ogg")))->albumName,
                 QStringLiteral("Live 1999"));
        const SongPtr corrupt = songAt(library->allSongList(), file(QStringLiteral("corrupt.flac")));
        QCOMPARE(corrupt->trackName, QStringLiteral("corrupt"));
        QCOMPARE(corrupt->albumName, QStringLiteral("<unknown>"));
        QCOMPARE(library->allSongList().front()->trackName.toLower() <= library->allSongList().back()->trackName.toLower(),
                 true);
        QCOMPARE(player->currentSong(), library->filteredSongList().front());

        QCOMPARE(rowCount(), 7);
        QCOMPARE(library->metadataCache().size(), 7);
        QVERIFY(preferences.scanMsPerFile());
        QCOMPARE(preferences.lastScanFileCount(), 7);
        QCOMPARE(preferences.lastScanFolderCount(), 2);

        const QStringList expectedOrder{
            QStringLiteral("createLibrary start changedOnly=false folders=1"),
            QStringLiteral("createLibrary cache cleared"),
            QStringLiteral("metadata cache load start"),
            QStringLiteral("scan windows start roots=1"),
            QStringLiteral("scan root ") + music.path(),
            QStringLiteral("scan first file "),
            QStringLiteral("scan windows enumerate done totalFiles=7 folders=2"),
            QStringLiteral("createLibrary scan done files=7 scanned=7 songs=7"),
            QStringLiteral("createLibrary end songs=7"),
        };
        // Walks the log once and moves on only when a line begins with the entry now awaited, so
        // other lines may stand between. Nine matches are needed; if "scan first file" were
        // missing, the index would stop at 5. The size check has to come first, since after the
        // ninth match there is no entry left to compare.
        qsizetype at = 0;
        for (const QString &line : console.lines())
            if (at < expectedOrder.size() && line.startsWith(expectedOrder[at]))
                ++at;
        QCOMPARE(at, expectedOrder.size());
    }

    void changedOnlyBuildAfterAnEdit()
    {
        const QString path = file(QStringLiteral("Album A/one.mp3"));
        const SongPtr before = songAt(library->allSongList(), path);
        // The tags written below do not carry these values, so only the old song object can supply
        // them to the new one. Writing through the shared pointer changes the song that the
        // library itself holds.
        before->albumId = 12;
        before->trackNumber = 3;
        before->imageUrl = QStringLiteral("https://example.org/cover.jpg");
        before->smallImageUrl = QStringLiteral("/tmp/small.jpg");
        const SongPtr untouched = songAt(library->allSongList(), file(QStringLiteral("Album A/two.flac")));
        const size_t songsBefore = library->allSongList().size();

        TagWriter::Tags edited;
        edited.title = QStringLiteral("One, edited");
        edited.artists = {QStringLiteral("A")};
        edited.album = QStringLiteral("Album A");
        QVERIFY(TagWriter::write(path, edited));
        touchLater(path);
        upserts = 0;
        build(true);

        const SongPtr after = songAt(library->allSongList(), path);
        // The edited song is a new object, and the filtered list has to hold that same object; an
        // unedited song keeps its old one.
        QVERIFY(after != before);
        QCOMPARE(after->trackName, QStringLiteral("One, edited"));
        QCOMPARE(after->artistNames, QStringLiteral("A"));
        QCOMPARE(after->albumId, 12);
        QCOMPARE(after->trackNumber, 3);
        QCOMPARE(after->imageUrl, QStringLiteral("https://example.org/cover.jpg"));
        QCOMPARE(after->smallImageUrl, QStringLiteral("/tmp/small.jpg"));
        QCOMPARE(songAt(library->filteredSongList(), path), after);
        QCOMPARE(songAt(library->allSongList(), file(QStringLiteral("Album A/two.flac"))), untouched);
        QCOMPARE(library->allSongList().size(), songsBefore);
        QCOMPARE(upserts.load(), 1);
        QCOMPARE(library->metadataCache().find(path)->trackName, QStringLiteral("One, edited"));
    }

    void changedOnlyBuildAfterADeletion()
    {
        const QString path = file(QStringLiteral("Mixed.Flac"));
        QVERIFY(QFile::remove(path));
        build(true);

        QVERIFY(!songAt(library->allSongList(), path));
        QVERIFY(!songAt(library->filteredSongList(), path));
        QVERIFY(!library->metadataCache().find(path));
        QVERIFY(!rowPaths().contains(path));
        QCOMPARE(rowCount(), 6);
        QCOMPARE(library->songCount(), 6);
    }

    void forcedMetadataRefreshReadsEveryFile()
    {
        const SongList before = library->allSongList();
        upserts = 0;
        // Forcing outranks changedOnly: no file has changed, yet each of the six gets a new song
        // object and its row is written again.
        build(true, true);

        QCOMPARE(library->allSongList().size(), before.size());
        for (const auto &old : before)
            QVERIFY(songAt(library->allSongList(), old->path) != old);
        QCOMPARE(upserts.load(), 6);
    }

    // Each queued caller completes with the follow-up build, not when its request is queued.
    void requestsDuringABuildGiveOneChangedOnlyFollowUp()
    {
        BuildStarts builds(*library);
        QSignalSpy finished(library.get(), &LibraryProvider::buildFinished);
        // createLibrary() has already begun the build when it returns, so isScanning() is true at
        // once and the next two calls are queued.
        auto running = library->createLibrary(false);
        QVERIFY(library->isScanning());
        auto full = library->createLibrary(false, true);
        auto changedOnly = library->createLibrary(true);
        QVERIFY(library->queuedScan());
        QVERIFY(!full.isReady());
        QCoro::waitFor(std::move(running));
        QVERIFY(!full.isReady());
        QVERIFY(!changedOnly.isReady());

        QCoro::waitFor(std::move(full));
        // Both builds are over once the queued full request is done: the first one and the single
        // follow-up that serves both queued callers.
        QCOMPARE(finished.count(), 2);
        QVERIFY(!library->isScanning());
        QCOMPARE(library->songCount(), 6);
        QCoro::waitFor(std::move(changedOnly));
        QCOMPARE(builds.all(), 2);
        QCOMPARE(builds.changedOnly(), 1);
        QTest::qWait(150); // a third build would have started by now
        QCOMPARE(builds.all(), 2);
        // The queued request did not force tags: every file came from the cache.
        QCOMPARE(library->scannedFiles(), 6);
    }

    void hangingReaderGivesTheSubstituteSongAtTheGiveUp()
    {
        QTemporaryDir other;
        const QString path = other.filePath(QStringLiteral("Slow Song.mp3"));
        writeBytes(path, QByteArray(4096, '\0'));
        // Set before the folder is added, because adding it also schedules a build that would read
        // the file.
        reader->hanging = true;
        library->addFolderPath(other.path());

        QElapsedTimer elapsed;
        elapsed.start();
        build(true);
        QVERIFY(elapsed.elapsed() >= timing.tagReadGiveUp.count());
        // Reads that start after this go straight through; the permit then lets the blocked read
        // return its late answer, which must not replace the substitute.
        reader->hanging = false;
        reader->release.release();

        const SongPtr song = songAt(library->allSongList(), path);
        QVERIFY(song);
        QCOMPARE(song->trackName, QStringLiteral("Slow Song"));
        QCOMPARE(song->artistNames, QStringLiteral("<unknown>"));
        QCOMPARE(song->albumName, QStringLiteral("<unknown>"));
        QCOMPARE(library->metadataCache().find(path)->trackName, QStringLiteral("Slow Song"));
        library->removeFolder(other.path());
        QTRY_VERIFY(!library->isScanning());
    }

    // An unplugged drive keeps its songs, cache entries and rows until it is back; a drive that is
    // there but empty loses them.
    void unreachableRootKeepsItsSongs_data()
    {
        QTest::addColumn<bool>("changedOnly");
        QTest::newRow("full build") << false;
        QTest::newRow("changed-only build") << true;
    }
    void unreachableRootKeepsItsSongs()
    {
        QFETCH(bool, changedOnly);
        QTemporaryDir parent;
        // Both names lie in one temporary folder, so a rename is enough to make the root vanish
        // and come back with its content.
        const QString drive = parent.filePath(QStringLiteral("drive"));
        const QString away = parent.filePath(QStringLiteral("unplugged"));
        QVERIFY(QDir().mkpath(drive));
        const QString song = drive + QStringLiteral("/kept.mp3");
        QVERIFY(QFile::copy(file(QStringLiteral("Album A/one.mp3")), song));
        library->addFolderPath(drive);
        settle();
        build(false);
        const qint64 songsWithDrive = library->songCount();
        QVERIFY(rowPaths().contains(song));

        QVERIFY(QDir().rename(drive, away));
        settle();
        // In the full-build case the cache is cleared when the build starts, and the entry for the
        // absent folder has to be there afterwards all the same.
        build(changedOnly);
        QVERIFY(songAt(library->allSongList(), song));
        QVERIFY(library->metadataCache().find(song));
        QVERIFY(rowPaths().contains(song));
        QCOMPARE(library->songCount(), songsWithDrive);

        QVERIFY(QDir().rename(away, drive));
        settle();
        build(changedOnly);
        QVERIFY(songAt(library->allSongList(), song));

        // Now the folder exists but is empty, so the missing song counts as deleted and one song
        // fewer remains.
        QVERIFY(QFile::remove(song));
        settle();
        build(changedOnly);
        QVERIFY(!songAt(library->allSongList(), song));
        QVERIFY(!rowPaths().contains(song));
        QCOMPARE(library->songCount(), songsWithDrive - 1);
        // Leaves the folder list as it was, for the second data row and the next test.
        library->removeFolder(drive);
        settle();
    }

    void removingTheLastFolderForgetsTheStoredLibrary()
    {
        QVERIFY(rowCount() > 0);
        QTRY_VERIFY(!library->isScanning());
        library->removeFolder(music.path());
        // The lists and the cache are empty when the call returns; the rows and the cache file may
        // follow later, hence the repeated checks.
        QVERIFY(library->allSongList().empty());
        QCOMPARE(library->metadataCache().size(), 0);
        QTRY_COMPARE(rowCount(), 0);
        // Opens the file anew on each try. A file that cannot be opened gives an empty text, which
        // differs from the expected "{}" and keeps the check waiting.
        const auto cacheFileText = [] {
            QFile cacheFile(AppPaths::applicationSupport() + QStringLiteral("/metadata_cache.json"));
            return cacheFile.open(QIODevice::ReadOnly) ? cacheFile.readAll().trimmed() : QByteArray();
        };
        QTRY_COMPARE(cacheFileText(), QByteArray("{}"));
    }
};

LUMETRA_TEST_MAIN(TestLibraryBuild)
#include "tst_librarybuild.moc"
