/*
 * Follows one audio file through LibraryMetadata: tags are read on a worker thread, missing values
 * are filled from the path or a duration probe, and the resulting song lands in the shared lists
 * or in a cache entry. Before a test, init() empties the lists, builds a new LibraryMetadata and
 * installs the real duration host; a test that needs another reader or picture handler calls
 * make() again. Coroutines are driven with QCoro's waitFor, or by the running event loop where a
 * read is meant to hang. The cache tests share one file path, so those that depend on its absence
 * remove it first.
 */
#include "core/Preferences.h"
#include "library/AudioDurationHost.h"
#include "library/LibraryLists.h"
#include "library/LibraryMetadata.h"
#include "library/NativeHostChannel.h"
#include "support/AudioFixtures.h"
#include "support/TestEnvironment.h"

#include <QCoroFuture>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

namespace {
// Long enough for the test to tell a save after the first change from one after the last.
constexpr std::chrono::milliseconds kCacheSaveDelay{400};

// Absent artists (nullopt) and an empty list are different inputs, hence the optional. No duration
// is set here, so a song made from these tags takes the fallback duration unless the test fills it
// in.
MediaTags tagsWith(std::optional<QStringList> artists, std::optional<QString> album = QStringLiteral("Album"))
{
    MediaTags tags;
    tags.title = QStringLiteral("Title");
    tags.artists = std::move(artists);
    tags.album = std::move(album);
    return tags;
}

QStringList artistNames(const ArtistList &artists)
{
    QStringList names;
    for (const auto &artist : artists)
        names.append(artist->name);
    return names;
}

// The artist is part of the key so that a test can see under which name an album was filed, such
// as "Album|<unknown>".
QStringList albumKeys(const AlbumList &albums)
{
    QStringList keys;
    for (const auto &album : albums)
        keys.append(album->albumName + u'|' + album->artistNames);
    return keys;
}

// Records the thread each read runs on and answers with fixed tags.
class RecordingReader : public MetadataReader
{
public:
    // Mutable because read() is const. The worker writes it and the test looks at it after waiting
    // for the read to finish, so the two accesses do not overlap.
    mutable QThread *thread = nullptr;
    MediaTags read(const QString &) const override
    {
        thread = QThread::currentThread();
        return tagsWith(QStringList{QStringLiteral("A")});
    }
};

// A read that does not come back until the test lets it.
class HangingReader : public MetadataReader
{
public:
    // Starts with no permits, so read() blocks its worker until the test releases one; one permit
    // lets one read through.
    mutable QSemaphore release;
    MediaTags read(const QString &) const override
    {
        release.acquire();
        return tagsWith(QStringList{QStringLiteral("Late")});
    }
};
}

// Per-file ingestion: records made from tags and from the cache, genres, album names, the duration
// probe over "orvanne", the reader's threads, embedded pictures and the cache file.
class TestLibraryMetadata : public QObject
{
    Q_OBJECT

    NativeHostChannel hostChannel{NativeHostChannel::orvanneName};
    // Declared before the metadata part, which works on these lists and on the channel. Members
    // are destroyed in reverse order, so both outlive it.
    LibraryLists lists;
    std::unique_ptr<LibraryMetadata> metadata;
    QTemporaryDir m_dir;

    // The part over `lists`, reading with `reader` (none: TagLib) and handing pictures to `handler`.
    void make(std::shared_ptr<const MetadataReader> reader = nullptr, LibraryMetadata::EmbeddedArtHandler handler = nullptr)
    {
        LibraryTiming timing;
        timing.cacheSaveDelay = kCacheSaveDelay;
        // The new part is fully built before the assignment destroys the previous one. It starts
        // with an empty cache, which the cache tests rely on when they count or list keys.
        metadata = std::make_unique<LibraryMetadata>(lists, hostChannel, std::move(reader),
                                                     std::move(handler), timing);
    }

    // Growing an empty file fills it with zero bytes, so the result has the wanted size but holds
    // no tags and no audio. An empty path is returned when the file cannot be created or resized.
    QString makeFile(const QString &name, qint64 size)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            return {};
        return path;
    }

private Q_SLOTS:
    void init()
    {
        lists.replaceSongs({});
        make();
        // Installing the host for each test undoes the handlers that the probe tests put on the
        // shared channel or remove from it.
        AudioDurationHost::install(hostChannel);
    }

    void normalizesGenreNumbers_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("expected");
        // A number is replaced by its name when the whole text is "(n)", without blanks or leading
        // zeros, and n lies in the table from 0 to 191. Other text comes back unchanged: "(192)",
        // "17" and "(017)" stay as they are.
        QTest::newRow("(0)") << "(0)" << "Blues";
        QTest::newRow("(17)") << "(17)" << "Rock";
        QTest::newRow("(42), missing from the old table") << "(42)" << "Soul";
        QTest::newRow("(67) Winamp spelling") << "(67)" << "Psychadelic";
        QTest::newRow("(191)") << "(191)" << "Psybient";
        QTest::newRow("(192) past the table") << "(192)" << "(192)";
        QTest::newRow("bare number") << "17" << "17";
        QTest::newRow("leading zero") << "(017)" << "(017)";
        QTest::newRow("name with its number") << "Rock (17)" << "Rock (17)";
        QTest::newRow("blank around") << " (17)" << " (17)";
        QTest::newRow("name") << "Dream Pop" << "Dream Pop";
        QTest::newRow("empty") << "" << "";
    }
    void normalizesGenreNumbers()
    {
        QFETCH(QString, genre);
        QFETCH(QString, expected);
        QCOMPARE(LibraryMetadata::normalizeGenre(genre), expected);
        // An absent genre stays absent and does not become an empty text.
        QVERIFY(!LibraryMetadata::normalizeGenre(std::nullopt));
    }

    void derivesAlbumNameFromFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<QString>>("albumName");
        QTest::addColumn<std::optional<QString>>("expected");
        const std::optional<QString> none;
        // A non-empty album tag wins. Otherwise the name of the folder holding the file is used,
        // and where the path yields no folder name the given value stays, empty or absent.
        QTest::newRow("tag album kept") << "/music/Live 1999/a.mp3" << std::optional<QString>("Tagged") << std::optional<QString>("Tagged");
        QTest::newRow("folder when absent") << "/music/Live 1999/a.mp3" << none << std::optional<QString>("Live 1999");
        QTest::newRow("folder when empty") << "/music/Live 1999/a.mp3" << std::optional<QString>("") << std::optional<QString>("Live 1999");
        QTest::newRow("file at the root") << "/a.mp3" << std::optional<QString>("") << std::optional<QString>("");
        QTest::newRow("bare name") << "a.mp3" << none << none;
    }
    void derivesAlbumNameFromFolder()
    {
        QFETCH(QString, path);
        QFETCH(std::optional<QString>, albumName);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(LibraryMetadata::deriveAlbumNameFromPath(path, albumName), expected);
    }

    void songFromTagsWithTwoArtists()
    {
        MediaTags tags = tagsWith(QStringList{QStringLiteral("A"), QStringLiteral("B")});
        tags.durationMs = 5000;
        // The second argument is the fallback duration. It is 0 here, so the 5000 checked below
        // can come from the tags alone.
        const SongPtr song = metadata->addSongFromMetadata(std::nullopt, 0, QStringLiteral("/m/x.mp3"),
                                                            QStringLiteral("Rock"), tags);
        QCOMPARE(song->artistNames, QStringLiteral("A, B"));
        QCOMPARE(song->albumName, QStringLiteral("Album"));
        QCOMPARE(song->trackDuration, 5000);
        QCOMPARE(song->platform, QStringLiteral("linux"));
        QCOMPARE(lists.songs(), SongList{song});
        QCOMPARE(lists.displayedSongs(), SongList{song});
        // The artists are joined to "A, B" for the song and split again at the comma for the list,
        // which leaves the blank in " B". The album is filed under the first artist.
        QCOMPARE(artistNames(lists.artists()), QStringList({"A", " B"}));
        QCOMPARE(albumKeys(lists.albums()), QStringList{"Album|A"});
    }

    // No artist list: the song says "<unknown>", the cache entry says nothing, and a later build
    // from that entry gives a song without artists whose album is filed under "<unknown>".
    void missingArtistsAndTitleThroughTheCache()
    {
        // The album tag is still present, so the folder "Live 1999" is not used; the title is
        // empty and comes from the file name without its extension.
        MediaTags tags = tagsWith(std::nullopt);
        tags.title = QString();
        const QString path = QStringLiteral("/m/Live 1999/07 Encore.flac");
        const SongPtr fresh = metadata->addSongFromMetadata(std::nullopt, 0, path, std::nullopt, tags);
        QCOMPARE(fresh->trackName, QStringLiteral("07 Encore"));
        QCOMPARE(fresh->artistNames, QStringLiteral("<unknown>"));

        const auto entry = _CachedMetadata::fromMetadata(std::nullopt, std::nullopt, tags, 42, path);
        QCOMPARE(entry.trackName, QStringLiteral("07 Encore"));
        QVERIFY(!entry.artistNames);
        // Starts over with empty lists and a new part, as a later run would. The entry is a plain
        // value and the first song is held by its own pointer, so both survive this.
        init();
        metadata->addSongFromCached(entry);
        const SongPtr cached = lists.songs().at(0);
        QVERIFY(!cached->artistNames);
        QCOMPARE(cached->trackName, QStringLiteral("07 Encore"));
        // The placeholder is used for filing the album; it does not create an artist of that name.
        QVERIFY(lists.artists().empty());
        QCOMPARE(albumKeys(lists.albums()), QStringList{"Album|<unknown>"});
    }

    void durationRule_data()
    {
        QTest::addColumn<std::optional<qint64>>("tagDuration");
        QTest::addColumn<qint64>("fallback");
        QTest::addColumn<qint64>("expected");
        // A tag duration above 0 wins over the fallback. A tag of 0 counts as missing, so 0 with a
        // probe of 215400 gives 215400, and 0 remains when both sources have nothing.
        QTest::newRow("tag duration") << std::optional<qint64>(5000) << qint64(0) << qint64(5000);
        QTest::newRow("tag 0, probed") << std::optional<qint64>(0) << qint64(215400) << qint64(215400);
        QTest::newRow("none, probed") << std::optional<qint64>() << qint64(215400) << qint64(215400);
        QTest::newRow("none, probe failed") << std::optional<qint64>() << qint64(0) << qint64(0);
    }
    void durationRule()
    {
        QFETCH(std::optional<qint64>, tagDuration);
        QFETCH(qint64, fallback);
        QFETCH(qint64, expected);
        MediaTags tags = tagsWith(QStringList{QStringLiteral("A")});
        tags.durationMs = tagDuration;
        QCOMPARE(metadata->addSongFromMetadata(std::nullopt, fallback, QStringLiteral("/m/a.mp3"), std::nullopt, tags)
                     ->trackDuration,
                 expected);
    }

    void updateKeepsIdsAndArtwork()
    {
        Song old;
        old.path = QStringLiteral("/m/a.mp3");
        old.trackName = QStringLiteral("Old");
        old.albumId = 7;
        old.trackNumber = 3;
        old.imageUrl = QStringLiteral("https://art/1.jpg");
        old.smallImageUrl = QStringLiteral("https://art/s.jpg");
        // The tags carry no duration, so the fallback 1234 is used. Title, artists and genre come
        // from the new reading; the ids, track number and image addresses are carried over from
        // the old song.
        const SongPtr updated = LibraryMetadata::updateSongFromMetadata(old, std::nullopt, 1234, QStringLiteral("Jazz"),
                                                                 tagsWith(QStringList{QStringLiteral("New")}));
        QCOMPARE(updated->trackName, QStringLiteral("Title"));
        QCOMPARE(updated->artistNames, QStringLiteral("New"));
        QCOMPARE(updated->albumId, 7);
        QCOMPARE(updated->trackNumber, 3);
        QCOMPARE(updated->imageUrl, old.imageUrl);
        QCOMPARE(updated->smallImageUrl, old.smallImageUrl);
        QCOMPARE(updated->trackDuration, 1234);
        QCOMPARE(updated->genre, QStringLiteral("Jazz"));
        // The update is a static function that hands back a new record; it does not add it to the
        // lists.
        QVERIFY(lists.songs().empty());
    }

    void probesDurationOverTheChannel_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("hostFails");
        QTest::addColumn<qint64>("expected");
        // The host answers in seconds and the probe returns milliseconds: 215.4 becomes 215400.
        // 1.0006 makes 1000.6 and is rounded to 1001, where cutting off the fraction would give
        // 1000.
        QTest::newRow("seconds") << QVariant(215.4) << false << qint64(215400);
        QTest::newRow("integer seconds") << QVariant(3) << false << qint64(3000);
        QTest::newRow("rounded") << QVariant(1.0006) << false << qint64(1001);
        QTest::newRow("zero") << QVariant(0.0) << false << qint64(0);
        QTest::newRow("negative") << QVariant(-4.0) << false << qint64(0);
        // QVariant could convert this text to a number, so the row shows that the probe accepts
        // numeric types and nothing else here.
        QTest::newRow("text") << QVariant(QStringLiteral("215.4")) << false << qint64(0);
        QTest::newRow("nothing") << QVariant() << false << qint64(0);
        QTest::newRow("host error") << QVariant() << true << qint64(0);
    }
    void probesDurationOverTheChannel()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, hostFails);
        QFETCH(qint64, expected);
        // Everything is captured by value because the inner function runs on a pool thread. A
        // thrown NativeHostError travels through the future to the probe, which turns it into 0.
        hostChannel.setMethodHandler(QStringLiteral("audioDuration"), [=](const QVariantMap &arguments) {
            const QString path = arguments.value(QStringLiteral("path")).toString();
            return QtConcurrent::run([=]() -> QVariant {
                // A wrong or missing path argument also ends in an error, so the rows with a
                // non-zero result prove that the path was passed on.
                if (hostFails || path != QLatin1String("/m/a.mp3"))
                    throw NativeHostError("no such file");
                return answer;
            });
        });
        QCOMPARE(QCoro::waitFor(metadata->probeDurationMs(QStringLiteral("/m/a.mp3"))), expected);
    }

    void probeWithoutHandlerGivesZero()
    {
        // An empty function takes the place of the host that init() installed.
        hostChannel.setMethodHandler(QStringLiteral("audioDuration"), {});
        QCOMPARE(QCoro::waitFor(metadata->probeDurationMs(QStringLiteral("/m/a.mp3"))), 0);
    }

    // The real host measures with FFmpeg.
    void probesRealFilesWithFfmpeg()
    {
        const QString tone = m_dir.filePath(QStringLiteral("tone.aac"));
        QVERIFY(AudioFixtures::makeTone(tone, 2.0));
        const qint64 measured = QCoro::waitFor(metadata->probeDurationMs(tone));
        // AAC stores whole frames and the encoder may pad the ends, so the measured length may be
        // up to 100 ms away from the 2000 ms asked for.
        QVERIFY2(qAbs(measured - 2000) <= 100, qPrintable(QString::number(measured)));
        const QString text = makeFile(QStringLiteral("text.mp3"), 100);
        // A file without audio and a missing file both give 0 and no exception, so a caller cannot
        // tell them apart by the result.
        QCOMPARE(QCoro::waitFor(metadata->probeDurationMs(text)), 0);
        QCOMPARE(QCoro::waitFor(metadata->probeDurationMs(m_dir.filePath(QStringLiteral("missing.mp3")))), 0);
    }

    // Every file, however small, is read on a worker: one on a hung share must not freeze the window.
    void readsTagsOnAWorker_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("small") << qint64(100);
        // 5242881 is 5 * 1024 * 1024 + 1, one byte above 5 MiB, so the two rows cover a small and
        // a large file.
        QTest::newRow("above 5 MiB") << qint64(5242881);
    }
    void readsTagsOnAWorker()
    {
        QFETCH(qint64, size);
        // The test keeps its own shared pointer to the reader in order to look at the recorded
        // thread afterwards.
        auto reader = std::make_shared<RecordingReader>();
        make(reader);
        const QString path = makeFile(QStringLiteral("tags-%1.mp3").arg(size), size);
        const MediaTags tags = QCoro::waitFor(metadata->retrieveMetadata(path));
        // Proves that the reader was called. Without it a thread pointer that is still null would
        // also differ from the current thread and pass the next check.
        QCOMPARE(tags.title, QStringLiteral("Title"));
        QVERIFY(reader->thread != QThread::currentThread());
    }

    void failedReadOnAWorkerKeepsItsError()
    {
        // Six MiB of zero bytes are not a FLAC stream. make() was called without a reader, so
        // TagLib does the reading and fails.
        const QString path = makeFile(QStringLiteral("noise.flac"), 6 * 1024 * 1024);
        // QCoro's waitFor never returns from a task that throws, so the error is caught inside.
        const auto failure = [](LibraryMetadata *reading, QString file) -> QCoro::Task<QString> {
            try {
                auto read = reading->retrieveMetadata(file);
                co_await read;
            } catch (const TagReadError &error) {
                co_return QString::fromUtf8(error.what());
            }
            co_return QString();
        };
        // The message must name the file; the empty text returned after a successful read would
        // fail this check.
        QVERIFY(QCoro::waitFor(failure(metadata.get(), path)).contains(QLatin1String("noise.flac")));
    }

    // A read that hangs on a large file leaves the event loop running; the caller decides when to
    // give up.
    void hangingReadKeepsTheEventLoopRunning()
    {
        auto reader = std::make_shared<HangingReader>();
        make(reader);
        const QString path = makeFile(QStringLiteral("hang.mp3"), 6 * 1024 * 1024);
        std::optional<MediaTags> result;
        // The lambda is a temporary that is gone while the coroutine is still suspended, so
        // captures would dangle. Parameters are copied into the coroutine's frame, and the result
        // is reached through a pointer to a local that stays alive.
        auto reading = [](LibraryMetadata *reading, QString file, std::optional<MediaTags> *out) -> QCoro::Task<> {
            auto task = reading->retrieveMetadata(file);
            *out = co_await task;
        }(metadata.get(), path, &result);
        bool timerFired = false;
        // The timer can fire only while events are processed. A read that blocked this thread
        // would have stopped the test before this line.
        QTimer::singleShot(50, [&] { timerFired = true; });
        QTRY_VERIFY(timerFired);
        QVERIFY(!result);
        // Frees the worker. The coroutine resumes through the event loop, so the result has to be
        // awaited with QTRY_VERIFY.
        reader->release.release();
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->artists, QStringList{QStringLiteral("Late")});
    }

    void registersEmbeddedPictures_data()
    {
        QTest::addColumn<std::optional<QString>>("albumName");
        QTest::addColumn<std::optional<QString>>("albumArtist");
        QTest::addColumn<std::optional<QStringList>>("artists");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QStringList>("expected"); // album, artist; empty when nothing is handed over
        const std::optional<QString> none;
        const QByteArray png("png");
        const std::optional<QStringList> two = QStringList{QStringLiteral(" A , X"), QStringLiteral("B")};
        // The album artist is trimmed and wins if anything is left. Otherwise the first track
        // artist is used up to its comma and trimmed, so " A , X" gives "A"; with no artists the
        // placeholder stands in.
        QTest::newRow("album artist, trimmed") << none << std::optional<QString>(" Band ") << two << png << QStringList{"Album", "Band"};
        QTest::newRow("blank album artist: first track artist") << none << std::optional<QString>("  ") << two << png << QStringList{"Album", "A"};
        QTest::newRow("no artists at all") << none << none << std::optional<QStringList>() << png << QStringList{"Album", "<unknown>"};
        QTest::newRow("given album name, trimmed") << std::optional<QString>(" Live ") << none << two << png << QStringList{"Live", "A"};
        QTest::newRow("no picture") << none << none << two << QByteArray() << QStringList();
        // An empty album name is not the same as an absent one: nullopt falls back to the album
        // tag, while an empty text means that nothing is handed over.
        QTest::newRow("empty album name") << std::optional<QString>("") << none << two << png << QStringList();
    }
    void registersEmbeddedPictures()
    {
        QFETCH(std::optional<QString>, albumName);
        QFETCH(std::optional<QString>, albumArtist);
        QFETCH(std::optional<QStringList>, artists);
        QFETCH(QByteArray, picture);
        QFETCH(QStringList, expected);
        QStringList handed;
        QByteArray handedBytes;
        // The handler refers to locals of this function, so it may be called only while waitFor
        // below is running; the next init() replaces the part that holds it.
        make(nullptr, [&](const QString &album, const QString &artist, const QByteArray &bytes) {
            handed = {album, artist};
            handedBytes = bytes;
            // The handler is an ordinary function that records at once and returns an already
            // finished task. The inner lambda is the coroutine.
            return []() -> QCoro::Task<> { co_return; }();
        });
        MediaTags tags = tagsWith(artists);
        tags.albumArtist = albumArtist;
        tags.picture = picture;
        QCoro::waitFor(metadata->registerEmbeddedAlbumArt(albumName, tags));
        // In the rows without a picture or album name the handler must not run, and both variables
        // keep their empty start values.
        QCOMPARE(handed, expected);
        QCOMPARE(handedBytes, expected.isEmpty() ? QByteArray() : picture);
    }

    void cacheFileRoundTripKeepsOrder()
    {
        const auto entry = [](const QString &path, std::optional<QString> artists) {
            return _CachedMetadata{path, 1700000000123, QStringLiteral("T"), std::move(artists), QStringLiteral("Al"),
                                   std::nullopt, QStringLiteral("Rock")};
        };
        // "/z.mp3" goes in before "/a.mp3" so that insertion order differs from sorted order; a
        // writer that sorted its keys, as QJsonObject does, would fail the byte comparison.
        metadata->cache().insert(QStringLiteral("/z.mp3"), entry(QStringLiteral("/z.mp3"), QStringLiteral("A, B")));
        metadata->cache().insert(QStringLiteral("/a.mp3"), entry(QStringLiteral("/a.mp3"), std::nullopt));
        QCoro::waitFor(metadata->saveCache());
        QFile file(MetadataCacheFile::path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are compared exactly: field order, null for absent values, and a time of
        // 1700000000123, which does not fit in 32 bits and must be written without an exponent.
        QCOMPARE(file.readAll(),
                 QByteArray(R"({"/z.mp3":{"path":"/z.mp3","mtimeMs":1700000000123,"trackName":"T","artistNames":"A, B",)"
                            R"("albumName":"Al","trackDuration":null,"genre":"Rock"},"/a.mp3":{"path":"/a.mp3",)"
                            R"("mtimeMs":1700000000123,"trackName":"T","artistNames":null,"albumName":"Al",)"
                            R"("trackDuration":null,"genre":"Rock"}})"));

        metadata->cache().clear();
        // A successful load replaces the contents, so this entry must be gone and the size must be
        // 2, not 3.
        metadata->cache().insert(QStringLiteral("/seed.mp3"), entry(QStringLiteral("/seed.mp3"), std::nullopt));
        QCoro::waitFor(metadata->loadCache());
        QCOMPARE(metadata->cache().size(), 2);
        QCOMPARE(metadata->cache().items()[0].key, QStringLiteral("/z.mp3"));
        QCOMPARE(metadata->cache().find(QStringLiteral("/z.mp3"))->artistNames, QStringLiteral("A, B"));
        QVERIFY(!metadata->cache().find(QStringLiteral("/a.mp3"))->artistNames);
    }

    void cacheFileFailures_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("keysAfter");
        QTest::addColumn<QString>("message");
        // Empty contents mean that no file is written, and an empty message means that no warning
        // is expected. The other messages are regular expressions.
        QTest::newRow("missing file keeps the seed") << QByteArray() << QStringList{"/seed"} << "";
        QTest::newRow("not JSON keeps the seed") << QByteArray("{\"/a\": {") << QStringList{"/seed"} << "Failed to load metadata cache: .*parse error";
        QTest::newRow("not an object keeps the seed") << QByteArray("[1, 2]") << QStringList{"/seed"} << "Failed to load metadata cache: The metadata cache must be an object";
        // Entries are taken in file order up to the first bad one: "/a" is kept, 1.5 stops the
        // load at "/b", and "/c" is not reached. The seed is gone, unlike in the rows where the
        // root itself is refused.
        QTest::newRow("bad entry keeps those before it")
            << QByteArray(R"({"/a":{"path":"/a","mtimeMs":1,"trackName":"A"},"/b":{"path":"/b","mtimeMs":1.5,"trackName":"B"},)"
                          R"("/c":{"path":"/c","mtimeMs":1,"trackName":"C"}})")
            << QStringList{"/a"} << "Failed to load metadata cache: \"mtimeMs\" must be an integer";
    }
    void cacheFileFailures()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, keysAfter);
        QFETCH(QString, message);
        QFile::remove(MetadataCacheFile::path());
        if (!contents.isEmpty()) {
            // The inner scope closes the file, which flushes it to disk before loadCache() reads
            // it.
            QFile file(MetadataCacheFile::path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        metadata->cache().insert(QStringLiteral("/seed"), _CachedMetadata{QStringLiteral("/seed"), 1, QStringLiteral("S"), {}, {}, {}, {}});
        // ignoreMessage also demands the message: the test fails if the line is not logged, even
        // in the row without a file.
        QTest::ignoreMessage(QtDebugMsg, "metadata cache load start");
        if (!message.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(message));
        QCoro::waitFor(metadata->loadCache());
        QStringList keys;
        for (const auto &item : metadata->cache().items())
            keys.append(item.key);
        QCOMPARE(keys, keysAfter);
    }

    // The save comes the delay after the last change, not after the first.
    void cacheSaveWaitsForTheLastChange()
    {
        const auto delay = int(kCacheSaveDelay.count());
        // A file left by an earlier save would make the existence checks meaningless.
        QFile::remove(MetadataCacheFile::path());
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        metadata->scheduleCacheSave();
        // With a delay of 400 ms the second change comes at about 200 ms, which moves the save
        // from 400 to about 600 ms. qWait keeps events running, so a timer due earlier would
        // really fire.
        QTest::qWait(delay / 2);
        metadata->scheduleCacheSave();
        QElapsedTimer sinceLast;
        sinceLast.start();
        // Ends about 500 ms after the first change, when a save counted from that change would
        // already have been written but one counted from the last is still about 100 ms away.
        while (sinceFirst.elapsed() < delay + delay / 4) // past the first change's delay
            QTest::qWait(10);
        // The check is made only within 360 ms of the last change, since later than that the
        // rightful save may already have happened.
        if (sinceLast.elapsed() < delay * 9 / 10) // a loaded machine may have slept past the window
            QVERIFY(!QFile::exists(MetadataCacheFile::path()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(MetadataCacheFile::path()), 3000);
    }
};

// Q_OBJECT stands in a .cpp file, so the generated .moc has to be included after the class.
LUMETRA_TEST_MAIN_WITH(TestLibraryMetadata, QCoreApplication)
#include "tst_librarymetadata.moc"
