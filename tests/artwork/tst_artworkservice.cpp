/*
 * Runs the artwork service against a fake local server that stands in for both the token endpoint
 * and the catalog, and checks what it asks for, what it keeps in its two JSON caches and what it
 * hands back for a song. A test seeds the cache files and the token preferences first, then starts
 * the service, which reads them in init(), and then runs album or artist passes or registers
 * embedded pictures. Results are read from the shared album and artist records, from
 * getSongArtwork(), from the server's list of requests and from the files on disk. Saves come
 * after a delay, so file contents are mostly polled with the QTRY macros. One test object serves
 * all tests, which is why init() resets the server, the counters, the environment and the stored
 * token.
 */
#include "artwork/ArtworkService.h"
#include "core/Preferences.h"
#include "records/Json.h"
#include "support/FakeCatalogServer.h"
#include "support/TestEnvironment.h"

#include <QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {
const QByteArray kSearchPath = "/v1/catalog/us/search";
const QByteArray kTokenPath = "/generateMusicData";
// init() stores this with an expiry 30 days ahead, so a service started without further setup has
// a bearer token and needs no token request.
const QString kStoredToken = QStringLiteral("stored-token");
// The progress count at each pause of a pass, with the pause's length.
using Pauses = QList<std::pair<int, std::chrono::milliseconds>>;

// JSON written with ' for " (the meta-object compiler misreads raw string literals).
QByteArray jsonText(const char *text)
{
    // Every apostrophe is replaced, so a text passed here cannot hold one as part of its data.
    return QByteArray(text).replace('\'', '"');
}

// Stands in for a real pause: the awaiting pass goes on at once, so tests of pauses cost no
// waiting time.
QCoro::Task<> noWait()
{
    // Makes the function a coroutine; without it there would be no task to return.
    co_return;
}

// An album without `art` is one that a pass has to look up; one with `art` is skipped. The pointer
// is shared, so a test sees what the pass wrote by reading its own copy.
AlbumPtr album(const QString &name, const QString &artist, std::optional<QString> art = {})
{
    return std::make_shared<Album>(Album{name, artist, std::move(art), {}});
}

ArtistPtr artist(const QString &name, std::optional<QString> image = {})
{
    return std::make_shared<Artist>(Artist{name, std::move(image), {}});
}

// An absent text (nullopt) and an empty one are different inputs for getSongArtwork(), so both
// parameters stay optional.
Song song(const std::optional<QString> &artistNames, const std::optional<QString> &albumName)
{
    Song song;
    song.artistNames = artistNames;
    song.albumName = albumName;
    return song;
}

// Worked out from the home folder at each call. init() deletes this folder with all it holds, so
// the tests must run under a home of their own.
QString cacheDir()
{
    return QDir::homePath() + QStringLiteral("/.local/share/Lumetra/artwork_cache");
}

QString cacheFile(const QString &name)
{
    return cacheDir() + u'/' + name;
}

// A failed open marks the test as failed but returns only from this helper, not from the test that
// called it. The file is closed, and so written out, before the function returns, ready for a
// service started next.
void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file and an empty one give the same result, so a test that must tell them apart
    // asks QFile::exists().
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cache file as an ordered JSON object; empty while missing or not an object.
Json cacheContents(const QString &name)
{
    // The QTRY checks call this again and again, also before the delayed save has written
    // anything, so unreadable text must give an empty object instead of an exception that would
    // end the test.
    try {
        Json contents = JsonFields::parse(readFile(cacheFile(name)));
        return contents.is_object() ? contents : Json::object();
    } catch (const JsonFormatError &) {
        return Json::object();
    }
}

// Writes the token preferences as raw texts, the way an earlier run (or a damaged file) left them;
// `preferences` reads them at once, as stores of one file in one process do.
void storePreferences(Preferences &preferences, const std::optional<QString> &token,
                      const std::optional<QString> &expiry)
{
    preferences.sync();
    QSettings raw(preferences.filePath(), QSettings::NativeFormat);
    // No value removes the key, which is how a row sets up "nothing stored"; a damaged value is
    // written as it stands, without going through the checks of a typed setter.
    for (const auto &[key, value] : {std::pair{QStringLiteral("appleMusicToken"), token},
                                     std::pair{QStringLiteral("appleMusicTokenExpiration"), expiry}}) {
        if (value)
            raw.setValue(key, *value);
        else
            raw.remove(key);
    }
    // Brings the raw values to the file now rather than at some later turn of the event loop.
    raw.sync();
}

// Records the debug console while it lives, for messages a test waits for.
class MessageRecorder
{
public:
    // The handler is put in place first and the list emptied after that, so each recorder starts
    // with no messages of an earlier one. The list is shared, so two recorders must not live at
    // the same time.
    MessageRecorder() : m_previous(qInstallMessageHandler(record)) { s_messages.clear(); }
    ~MessageRecorder() { qInstallMessageHandler(m_previous); }
    // A pattern may match anywhere in a message, so callers anchor it with ^ when the start
    // matters.
    qsizetype matching(const QString &pattern) const { return s_messages.filter(QRegularExpression(pattern)).size(); }

private:
    // Messages are kept but not passed on to the previous handler. While a recorder lives, QTest
    // therefore doesn't see them and QTest::ignoreMessage() cannot match them.
    static void record(QtMsgType, const QMessageLogContext &, const QString &message) { s_messages << message; }
    // Static because a Qt message handler is a plain function pointer and carries no object.
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

// Uses the text form of Preferences itself, so the expiry reads back as a valid date; a negative
// count gives a moment already passed.
QString inDays(int days)
{
    return Preferences::formatDateTime(QDateTime::currentDateTime().addDays(days));
}
}

// Each test builds its own service, and those that restart it build two. What the services share
// is `preferences` and the cache folder, so a second service sees what the first one left there.
class TestArtworkService : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

private:
    FakeCatalogServer m_server;
    // Filled by the pause hook of timing(), in the order in which the passes paused.
    Pauses m_pauses;
    // Counts the progress calls of album and artist passes together; the pause hook reads it, so a
    // pause is recorded with the count reached at that moment.
    int m_progress = 0;

    // The same time-out applies to the token and the catalog request. The save delay of 20 ms is
    // short enough for the QTRY checks, yet still leaves saving to a timer.
    ArtworkTiming timing(std::chrono::milliseconds timeout = 5s)
    {
        ArtworkTiming timing;
        timing.tokenTimeout = timeout;
        timing.catalogTimeout = timeout;
        timing.saveDelay = 20ms;
        // Only notes the length asked for and returns a finished task. It holds `this`, so a
        // service using it must not outlive the test object.
        timing.pause = [this](std::chrono::milliseconds duration) {
            m_pauses.append({m_progress, duration});
            return noWait();
        };
        return timing;
    }

    // Returns when init() is through, and that includes the token request if one is needed. With
    // the server holding its answers, this therefore takes as long as `timeout`.
    std::unique_ptr<ArtworkService> startService(std::chrono::milliseconds timeout = 5s)
    {
        auto service = std::make_unique<ArtworkService>(preferences, timing(timeout));
        QCoro::waitFor(service->init());
        return service;
    }

    // Blocks until the pass ends but keeps the event loop running, which the replies of the fake
    // server need. Tests can check records and counts right after it.
    void runAlbumPass(ArtworkService &service, const AlbumList &albums)
    {
        QCoro::waitFor(service.fetchAlbumsArtwork(albums, [this] { ++m_progress; }));
    }

    void runArtistPass(ArtworkService &service, const ArtistList &artists)
    {
        QCoro::waitFor(service.fetchArtistImages(artists, [this] { ++m_progress; }));
    }

    // Every search finds artwork named after its term.
    void answerEverySearch()
    {
        m_server.setResponder([](const FakeCatalogServer::Request &request) -> FakeCatalogServer::Answer {
            const QString group = request.queryValue(QStringLiteral("types"));
            return {200, CatalogBodies::withArtwork(group, QStringLiteral("https://img.test/%1/{w}x{h}.jpg")
                                                              .arg(request.queryValue(QStringLiteral("term"))))};
        });
    }

private Q_SLOTS:
    // QtTest calls this before every test function and every data row, so no row sees the caches,
    // requests or token of the one before.
    void init()
    {
        QDir(cacheDir()).removeRecursively();
        m_server.clear();
        m_server.setHolding(false);
        answerEverySearch();
        m_pauses.clear();
        m_progress = 0;
        // Set anew each time because one test changes the token address. It has to be in place
        // before the service is started.
        qputenv("LUMETRA_TOKEN_BASE", m_server.base().toUtf8());
        qputenv("LUMETRA_CATALOG_BASE", m_server.base().toUtf8());
        storePreferences(preferences, kStoredToken, inDays(30));
    }

    // A start without any finds makes the folders but writes no cache file.
    void initCreatesTheCacheFolders()
    {
        auto service = startService();
        QVERIFY(QFileInfo(cacheDir() + QStringLiteral("/embedded")).isDir());
        QVERIFY(!QFile::exists(cacheFile(QStringLiteral("artworks.json"))));
    }

    // Each row gives the stored token and expiry, the answer of the token endpoint, and what must
    // follow: whether a token was asked for, which bearer the search carried, and what is stored
    // afterwards. The token request is due when the expiry is missing, unreadable or passed.
    void token_data()
    {
        QTest::addColumn<std::optional<QString>>("storedToken");
        QTest::addColumn<std::optional<QString>>("storedExpiry");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("slow");
        QTest::addColumn<bool>("asksForToken");
        QTest::addColumn<std::optional<QString>>("bearer"); // none: no catalog request
        QTest::addColumn<std::optional<QString>>("tokenAfter");
        QTest::addColumn<bool>("newExpiry");
        QTest::addColumn<QString>("message");

        const std::optional<QString> none;
        const auto old = std::optional(QStringLiteral("old-token"));
        const auto fresh = std::optional(QStringLiteral("fresh-token"));
        const QByteArray freshBody = CatalogBodies::token(*fresh);
        const auto passed = std::optional(inDays(-1));
        const auto ahead = std::optional(inDays(10));

        // The endpoint would hand out "fresh-token" here too, so an unneeded request would show in
        // the bearer as well as in the request count.
        QTest::newRow("expiry ahead: stored token, no request")
            << old << ahead << 200 << freshBody << false << false << old << old << false << QString();
        QTest::newRow("nothing stored") << none << none << 200 << freshBody << false << true << fresh << fresh << true << QString();
        QTest::newRow("expiry passed") << old << passed << 200 << freshBody << false << true << fresh << fresh << true << QString();
        QTest::newRow("expiry unreadable") << old << std::optional(QStringLiteral("next week")) << 200 << freshBody
                                           << false << true << fresh << fresh << true << QString();
        // The old expiry stays, so the next start asks again instead of going 170 days without art.
        QTest::newRow("200 without token") << old << passed << 200 << QByteArray("{}") << false << true << none << none
                                           << false << QString();
        // The body holds a usable token, yet the status rules it out: no search is made. The old
        // token stays stored, unlike after a 200 without a token, which leaves none.
        QTest::newRow("status 500") << old << passed << 500 << freshBody << false << true << none << old << false << QString();
        // The good answer is held back beyond the 200 ms that token() allows in slow rows, so it
        // counts as no answer.
        QTest::newRow("slower than the time-out") << old << passed << 200 << freshBody << true << true << none << old << false
                                                  << QStringLiteral("Error getting music token: no answer within 200 ms");
        // A cut answer: the message must not quote any of it.
        QTest::newRow("not JSON") << old << passed << 200 << jsonText("{'token':'secret-part") << false << true << none
                                  << old << false << QStringLiteral("Error getting music token: the token answer is not JSON");
    }

    void token()
    {
        QFETCH(std::optional<QString>, storedToken);
        QFETCH(std::optional<QString>, storedExpiry);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, slow);
        QFETCH(bool, asksForToken);
        QFETCH(std::optional<QString>, bearer);
        QFETCH(std::optional<QString>, tokenAfter);
        QFETCH(bool, newExpiry);
        QFETCH(QString, message);

        // Replaces the good token that init() stored, and must come before the service starts,
        // which is when the expiry is judged.
        storePreferences(preferences, storedToken, storedExpiry);
        const auto expiryBefore = preferences.appleMusicTokenExpiration();
        // The lambda refers to locals of this test, so the server must get another responder
        // before its next request after the test; init() sees to that.
        m_server.setResponder([&](const FakeCatalogServer::Request &request) -> FakeCatalogServer::Answer {
            if (request.path == kTokenPath)
                return {status, body};
            return {200, CatalogBodies::withArtwork(QStringLiteral("albums"), QStringLiteral("https://img.test/a.jpg"))};
        });
        m_server.setHolding(slow);
        // Announced before the service starts, since the warning comes during init(). QTest fails
        // the test if the message never appears, so this also checks its exact wording.
        if (!message.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(message));

        auto service = startService(slow ? 200ms : 5s); // a short deadline only where it must pass
        // From here on the server answers at once, so the search of the pass below is not held.
        // The token answer let go now is past its deadline, and the slow row expects it to change
        // nothing.
        m_server.setHolding(false);
        m_server.releaseAll();
        const QDateTime asked = QDateTime::currentDateTime();
        runAlbumPass(*service, {album(QStringLiteral("Blue"), QStringLiteral("Ann"))});

        const auto tokenRequests = m_server.requestsTo(kTokenPath);
        // One request at most for start and pass together: after a failed attempt the pass does
        // not ask again.
        QCOMPARE(tokenRequests.size(), asksForToken ? 1 : 0);
        if (asksForToken)
            QCOMPARE(tokenRequests[0].headers.value("content-type"), QByteArray("application/json"));
        const auto searches = m_server.requestsTo(kSearchPath);
        QCOMPARE(searches.size(), bearer ? 1 : 0);
        if (bearer)
            QCOMPARE(searches[0].headers.value("authorization"), "Bearer " + bearer->toUtf8());
        QCOMPARE(preferences.appleMusicToken(), tokenAfter);
        const auto expiryAfter = preferences.appleMusicTokenExpiration();
        if (newExpiry) {
            QVERIFY(expiryAfter);
            // 170 days of 86400 seconds make 14688000. `asked` is taken shortly after the service
            // worked out the expiry, hence the tolerance of a minute.
            QVERIFY(qAbs(asked.secsTo(*expiryAfter) - 14688000) < 60);
        } else {
            QCOMPARE(expiryAfter, expiryBefore);
        }
    }

    void noTokenEndpointUsesOnlyTheCache()
    {
        // Cache keys are the album name, a hyphen and the artist. Only Blue is there, so Red shows
        // what a miss does without a catalog to ask.
        writeFile(cacheFile(QStringLiteral("artworks.json")), jsonText("{'Blue-Ann':'https://img.test/blue.jpg'}"));
        qputenv("LUMETRA_TOKEN_BASE", "");
        auto service = startService(); // a stored token with its expiry ahead is there, and still unused

        const AlbumList albums{album(QStringLiteral("Blue"), QStringLiteral("Ann")), album(QStringLiteral("Red"), QStringLiteral("Ann"))};
        runAlbumPass(*service, albums);
        runArtistPass(*service, {artist(QStringLiteral("Ann"))});

        QVERIFY(m_server.requests().isEmpty());
        QCOMPARE(albums[0]->albumArt, std::optional(QStringLiteral("https://img.test/blue.jpg")));
        QCOMPARE(albums[1]->albumArt, std::nullopt);
        QCOMPARE(m_progress, 3); // cache hits and misses are counted alike
    }

    void catalogRequest_data()
    {
        QTest::addColumn<bool>("forAlbum");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("artistText");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("types");

        // Holds characters with a meaning of their own in a web address: an unescaped & or # would
        // cut the term short and a + could arrive as a space. The server must read back exactly
        // this text.
        const QString awkward = QStringLiteral("Rock & Roll + Ünï=/#?%");
        QTest::newRow("album") << true << awkward << QStringLiteral("Ann Bee") << awkward + QStringLiteral(" Ann Bee")
                               << QStringLiteral("albums");
        QTest::newRow("artist") << false << awkward << QString() << awkward << QStringLiteral("artists");
    }

    void catalogRequest()
    {
        QFETCH(bool, forAlbum);
        QFETCH(QString, name);
        QFETCH(QString, artistText);
        QFETCH(QString, term);
        QFETCH(QString, types);

        auto service = startService();
        const AlbumPtr someAlbum = album(name, artistText);
        const ArtistPtr someArtist = artist(name);
        if (forAlbum)
            runAlbumPass(*service, {someAlbum});
        else
            runArtistPass(*service, {someArtist});

        const auto searches = m_server.requestsTo(kSearchPath);
        QCOMPARE(searches.size(), 1);
        QCOMPARE(searches[0].method, QByteArray("GET"));
        // A list rather than a map, so the order of the parameters is checked too, and a fourth
        // one would fail the comparison.
        const QList<QPair<QString, QString>> query{{QStringLiteral("term"), term}, {QStringLiteral("types"), types},
                                                   {QStringLiteral("limit"), QStringLiteral("1")}};
        QCOMPARE(searches[0].query(), query);
        QCOMPARE(searches[0].headers.value("authorization"), "Bearer " + kStoredToken.toUtf8());

        const QString url = QStringLiteral("https://img.test/%1/480x480.jpg").arg(term);
        QCOMPARE(forAlbum ? someAlbum->albumArt : someArtist->imageUrl, std::optional(url));
        // An album find is asked for by artist and album; an artist find by a song without an
        // album, which falls back to the artist's image. Neither text holds a comma, so the
        // splitting of artist names leaves them whole.
        const Song playing = song(forAlbum ? artistText : name, forAlbum ? std::optional(name) : std::nullopt);
        QCOMPARE(service->getSongArtwork(playing), std::optional(url));
    }

    // Two kinds of failure are told apart. A 404 or an answer with nothing in it is a plain miss:
    // the pass goes on to the second album, making 2 searches. An item of the wrong shape, text
    // that is not JSON or a time-out ends the pass with a warning after 1 search.
    void catalogAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("slow");
        QTest::addColumn<std::optional<QString>>("art");
        QTest::addColumn<int>("searches"); // 1 when the first album's failure ended the pass
        QTest::addColumn<QString>("message");

        const std::optional<QString> none;
        const auto art = [](const char *url) {
            return CatalogBodies::withArtwork(QStringLiteral("albums"), QString::fromLatin1(url));
        };
        // The width stands twice in the address, and both places must be filled in.
        QTest::newRow("{w}x{h} made 480") << 200 << art("https://img.test/{w}x{h}bb-{w}.jpg") << false
                                          << std::optional(QStringLiteral("https://img.test/480x480bb-480.jpg")) << 2 << QString();
        QTest::newRow("status 404") << 404 << art("https://img.test/a.jpg") << false << none << 2 << QString();
        QTest::newRow("no results") << 200 << jsonText("{'meta':{}}") << false << none << 2 << QString();
        QTest::newRow("no albums") << 200 << jsonText("{'results':{}}") << false << none << 2 << QString();
        QTest::newRow("no data") << 200 << jsonText("{'results':{'albums':{}}}") << false << none << 2 << QString();
        QTest::newRow("empty data") << 200 << jsonText("{'results':{'albums':{'data':[]}}}") << false << none << 2
                                    << QString();
        // Unlike the rows above, there is a result here but it lacks what every result needs, so
        // this is an error and not a miss.
        QTest::newRow("no attributes") << 200 << jsonText("{'results':{'albums':{'data':[{'id':'1'}]}}}") << false
                                       << none << 1 << QStringLiteral("Error fetching album artwork: unexpected catalog answer");
        QTest::newRow("no url") << 200 << jsonText("{'results':{'albums':{'data':[{'attributes':{'artwork':{}}}]}}}")
                                << false << none << 1 << QStringLiteral("Error fetching album artwork: unexpected catalog answer");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << none << 1
                                  << QStringLiteral("Error fetching album artwork: unexpected catalog answer");
        QTest::newRow("slower than the time-out") << 200 << art("https://img.test/a.jpg") << true << none << 1
                                                  << QStringLiteral("Error fetching album artwork: no answer within 200 ms");
    }

    void catalogAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, slow);
        QFETCH(std::optional<QString>, art);
        QFETCH(int, searches);
        QFETCH(QString, message);

        auto service = startService(slow ? 200ms : 5s); // a short deadline only where it must pass
        m_server.setResponder([&](const FakeCatalogServer::Request &) -> FakeCatalogServer::Answer { return {status, body}; });
        // Holding begins after the service has started; its stored token is still good, so only
        // the searches are held.
        m_server.setHolding(slow);
        // Anchored at the start only, so details may follow the text. It is escaped because the
        // message is plain text, not a pattern.
        if (!message.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u'^' + QRegularExpression::escape(message)));

        const AlbumList albums{album(QStringLiteral("Blue"), QStringLiteral("Ann")), album(QStringLiteral("Red"), QStringLiteral("Ann"))};
        runAlbumPass(*service, albums);
        // Lets go of an answer still held after a time-out, so none is left waiting at the end of
        // the row.
        m_server.releaseAll();

        QCOMPARE(albums[0]->albumArt, art);
        QCOMPARE(m_server.requestsTo(kSearchPath).size(), searches);
        // Misses count as progress, but the lookup that ended the pass does not: 2 after two
        // misses or finds, 0 when the first album failed.
        QCOMPARE(m_progress, searches == 2 ? 2 : 0);
    }

    void passProgressAndPauses_data()
    {
        QTest::addColumn<bool>("albums");
        QTest::addColumn<int>("needingLookup");
        QTest::addColumn<Pauses>("pauses");

        // Albums pause after every 10 lookups, so the last 5 of 25 are followed by no pause.
        // Artists pause after every 15, and 30 of them show that a full batch is followed by its
        // pause even when nothing is left to look up.
        QTest::newRow("25 albums") << true << 25 << Pauses{{10, 150ms}, {20, 150ms}};
        QTest::newRow("30 artists") << false << 30 << Pauses{{15, 250ms}, {30, 250ms}};
    }

    void passProgressAndPauses()
    {
        QFETCH(bool, albums);
        QFETCH(int, needingLookup);
        QFETCH(Pauses, pauses);

        auto service = startService();
        // Every other record is followed by one that has artwork: skipped, neither looked up nor counted.
        AlbumList albumList;
        ArtistList artistList;
        for (int n = 0; n < needingLookup; ++n) {
            const QString name = QStringLiteral("Name%1").arg(n);
            const std::optional<QString> known = QStringLiteral("https://img.test/known.jpg");
            albumList.push_back(album(name, QStringLiteral("Ann")));
            artistList.push_back(artist(name));
            // With 25 lookups this adds 13 known albums, 38 in all. If known ones were counted,
            // the pauses would be recorded at other counts than 10 and 20.
            if (n % 2 == 0) {
                albumList.push_back(album(name + QStringLiteral("-known"), QStringLiteral("Ann"), known));
                artistList.push_back(artist(name + QStringLiteral("-known"), known));
            }
        }
        if (albums)
            runAlbumPass(*service, albumList);
        else
            runArtistPass(*service, artistList);

        QCOMPARE(m_progress, needingLookup);
        QCOMPARE(m_pauses, pauses);
        QCOMPARE(m_server.requestsTo(kSearchPath).size(), needingLookup);
    }

    // The limit holds across passes and is shared by albums and artists, which is why each pass
    // here has a single lookup and the two kinds alternate.
    void atMostThreeLookupsInFlight()
    {
        auto service = startService();
        m_server.setHolding(true);
        // Five passes of one lookup each, started in this order.
        std::vector<QCoro::Task<>> passes;
        // A task starts running when its function is called, not when it is waited for, so the
        // loop order is the order in which the lookups line up. The vector keeps the tasks until
        // they are finished.
        for (int n = 1; n <= 5; ++n) {
            const QString name = QStringLiteral("Name%1").arg(n);
            if (n % 2 == 0)
                passes.push_back(service->fetchArtistImages({artist(name)}));
            else
                passes.push_back(service->fetchAlbumsArtwork({album(name, QStringLiteral("Ann"))}));
        }
        const auto arrivedTerms = [this] {
            // Album terms read "Name1 Ann" and artist terms "Name2"; the first word makes both
            // comparable.
            QStringList terms;
            for (const auto &request : m_server.requestsTo(kSearchPath))
                terms << request.queryValue(QStringLiteral("term")).section(u' ', 0, 0);
            return terms;
        };

        QTRY_COMPARE(m_server.heldCount(), 3);
        // Gives a fourth request time to arrive, since a count taken at once could not show that
        // it was kept back.
        QTest::qWait(100);
        QCOMPARE(arrivedTerms().size(), 3);
        // One answer frees one place, so exactly one waiting lookup may start: 3 arrivals become
        // 4.
        m_server.releaseOldest();
        QTRY_COMPARE(arrivedTerms().size(), 4);
        QCOMPARE(arrivedTerms().last(), QStringLiteral("Name4")); // the waiting ones start in arrival order
        m_server.releaseOldest();
        QTRY_COMPARE(arrivedTerms().size(), 5);
        QCOMPARE(arrivedTerms().last(), QStringLiteral("Name5"));
        // The remaining answers must be released before the waiting below, or the passes would run
        // into their time-outs.
        m_server.releaseAll();
        for (auto &pass : passes)
            QCoro::waitFor(pass);
        QCOMPARE(m_server.maxHeld(), 3);
    }

    void pruningKeepsTheNewest2000()
    {
        // Json keeps the order of insertion, and in the cache file that order stands for age: the
        // first key is the oldest.
        Json file = Json::object();
        // Fills the cache to its limit with Album0000-Ann to Album1999-Ann, so a single new key is
        // enough to push one out.
        for (int n = 0; n < 2000; ++n)
            file[QStringLiteral("Album%1-Ann").arg(n, 4, 10, QChar(u'0')).toStdString()] = "https://img.test/old.jpg";
        writeFile(cacheFile(QStringLiteral("artworks.json")), JsonFields::dump(file));
        auto service = startService();

        // Replacing the first key's catalog URL by a local file does not make the key newer.
        const auto local = QCoro::waitFor(service->registerEmbeddedAlbumArt(QStringLiteral("Album0000"), QStringLiteral("Ann"), "png"));
        QVERIFY(local);
        QCOMPARE(service->getSongArtwork(song(QStringLiteral("Ann"), QStringLiteral("Album0000"))), local);
        // Makes New-Ann the 2001st key, so the oldest, Album0000-Ann, has to go although its value
        // was changed a moment ago.
        runAlbumPass(*service, {album(QStringLiteral("New"), QStringLiteral("Ann"))});

        QCOMPARE(service->getSongArtwork(song(QStringLiteral("Ann"), QStringLiteral("Album0000"))), std::nullopt);
        // Waits for the new key itself: the file exists from the start, and an earlier save may
        // hold only the replaced value.
        QTRY_VERIFY(cacheContents(QStringLiteral("artworks.json")).contains("New-Ann"));
        const Json saved = cacheContents(QStringLiteral("artworks.json"));
        QCOMPARE(saved.size(), std::size_t(2000));
        QCOMPARE(saved.begin().key(), std::string("Album0001-Ann"));
        QCOMPARE((--saved.end()).key(), std::string("New-Ann"));
    }

    // The file name is the Base64 form of the cache key's UTF-8 bytes, so names with slashes or
    // other awkward characters still give one valid file name. All steps work on one service, and
    // the count of files at the end depends on each of them.
    void embeddedArt()
    {
        auto service = startService();
        const auto registerArt = [&](const QString &albumName, const QString &artistText, const QByteArray &bytes) {
            return QCoro::waitFor(service->registerEmbeddedAlbumArt(albumName, artistText, bytes));
        };
        const QString embedded = cacheDir() + QStringLiteral("/embedded/");

        // URL-safe alphabet ("-" and "_") with "=" padding.
        QCOMPARE(registerArt(QStringLiteral("Blue/~?"), QStringLiteral("Ann"), "one"),
                 std::optional(embedded + QStringLiteral("Qmx1ZS9-Py1Bbm4=.art")));
        // Letters outside ASCII show that the UTF-8 bytes are encoded: this key has 8 characters
        // but 11 bytes, which make 16 Base64 characters with the padding.
        QCOMPARE(registerArt(QStringLiteral("Ünï?>"), QStringLiteral("Bø"), "two"),
                 std::optional(embedded + QStringLiteral("w5xuw68_Pi1Cw7g=.art")));
        QCOMPARE(readFile(embedded + QStringLiteral("w5xuw68_Pi1Cw7g=.art")), QByteArray("two"));

        // A key already holding a local path keeps it; nothing is written.
        QCOMPARE(registerArt(QStringLiteral("Blue/~?"), QStringLiteral("Ann"), "changed"),
                 std::optional(embedded + QStringLiteral("Qmx1ZS9-Py1Bbm4=.art")));
        QCOMPARE(readFile(embedded + QStringLiteral("Qmx1ZS9-Py1Bbm4=.art")), QByteArray("one"));

        // Keys agreeing in their first 60 UTF-8 bytes share one file, and the first picture stays.
        const QString longName = QStringLiteral("ä").repeated(30);
        const auto first = registerArt(longName, QStringLiteral("Ann"), "first");
        const auto second = registerArt(longName, QStringLiteral("Bob"), "second");
        QVERIFY(first);
        QCOMPARE(second, first);
        // 60 bytes make 80 Base64 characters without padding, and ".art" adds 4.
        QCOMPARE(QFileInfo(*first).fileName().size(), 84);
        QCOMPARE(readFile(*first), QByteArray("first"));
        // The file is shared but the cache keys are not cut: Bob's album has its own entry, which
        // points to Ann's file.
        QCOMPARE(service->getSongArtwork(song(QStringLiteral("Bob"), longName)), first);

        // Without an album or an artist there is no key to store under, so nothing is registered
        // or written.
        QCOMPARE(registerArt(QString(), QStringLiteral("Ann"), "x"), std::nullopt);
        QCOMPARE(registerArt(QStringLiteral("Blue"), QString(), "x"), std::nullopt);
        // Blue, the second name and the long one: the repeated, shared and refused registrations
        // added no file.
        QCOMPARE(QDir(embedded).entryList(QDir::Files).size(), 3);
    }

    // A local path already in the cache is kept, but a web address gives way to the picture from
    // the user's own file.
    void embeddedArtReplacesACatalogUrl()
    {
        auto service = startService();
        const AlbumPtr blue = album(QStringLiteral("Blue"), QStringLiteral("Ann"));
        runAlbumPass(*service, {blue});
        QVERIFY(blue->albumArt && blue->albumArt->startsWith(QStringLiteral("https://")));

        const auto path = QCoro::waitFor(service->registerEmbeddedAlbumArt(QStringLiteral("Blue"), QStringLiteral("Ann"), "art"));
        QVERIFY(path && QFile::exists(*path));
        QCOMPARE(service->getSongArtwork(song(QStringLiteral("Ann"), QStringLiteral("Blue"))), path);
        // Polled, because the save of the pass may already have written the web address and the
        // path follows with a later save.
        QTRY_COMPARE(cacheContents(QStringLiteral("artworks.json")).value("Blue-Ann", ""), path->toStdString());
    }

    void songArtwork_data()
    {
        QTest::addColumn<std::optional<QString>>("artistNames");
        QTest::addColumn<std::optional<QString>>("albumName");
        QTest::addColumn<std::optional<QString>>("artwork");

        const std::optional<QString> none;
        const auto text = [](const char *value) { return std::optional(QString::fromUtf8(value)); };
        QTest::newRow("no artists") << none << text("Blue") << none;
        // The names are split at the commas and trimmed, and the first part that isn't empty
        // leads: "", "Ann", "Bob" gives Ann. With the trimmed album name the key is Blue-Ann.
        QTest::newRow("lead artist after an empty part") << text(" , Ann, Bob") << text(" Blue ") << text("art-blue-ann");
        // There is no Red-Ann in the cache, so the image of the lead artist is used.
        QTest::newRow("artist image when the album has none") << text(" , Ann, Bob") << text("Red") << text("img-ann");
        QTest::newRow("no album") << text("Ann") << none << text("img-ann");
        // With no usable part the whole text is trimmed and taken instead: " , " becomes "," and
        // the key is "Blue-,".
        QTest::newRow("every part empty") << text(" , ") << text("Blue") << text("art-blue-comma");
        QTest::newRow("unknown") << text("Cid") << text("Blue") << none;
    }

    void songArtwork()
    {
        QFETCH(std::optional<QString>, artistNames);
        QFETCH(std::optional<QString>, albumName);
        QFETCH(std::optional<QString>, artwork);

        // Blue-Bob, and Bob's image ahead of Ann's below, are there to give a wrong result if any
        // artist but the lead one were used.
        writeFile(cacheFile(QStringLiteral("artworks.json")),
                  jsonText("{'Blue-Ann':'art-blue-ann','Blue-,':'art-blue-comma','Blue-Bob':'art-blue-bob'}"));
        writeFile(cacheFile(QStringLiteral("artistImages.json")), jsonText("{'Bob':'img-bob','Ann':'img-ann'}"));
        auto service = startService();
        QCOMPARE(service->getSongArtwork(song(artistNames, albumName)), artwork);
    }

    void isLocalPath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("local");
        QTest::newRow("absolute path") << QStringLiteral("/music/a.art") << true;
        QTest::newRow("file URI") << QStringLiteral("file:///music/a.art") << true;
        // The scheme counts in any letter case.
        QTest::newRow("file URI, upper case") << QStringLiteral("FILE:///music/a.art") << true;
        QTest::newRow("web URL") << QStringLiteral("https://img.test/a.jpg") << false;
        // Only a path from the root is local; a relative one is not.
        QTest::newRow("relative path") << QStringLiteral("music/a.art") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void isLocalPath()
    {
        QFETCH(QString, text);
        QFETCH(bool, local);
        QCOMPARE(ArtworkService::_isLocalPath(text), local);
    }

    void malformedCachesStartEmptyAndAreReplaced_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("not JSON") << jsonText("{'Blue-Ann':");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("an array") << jsonText("['Blue-Ann','Ann']");
        // One value of the wrong type makes the whole file unusable: Blue-Ann and Ann have good
        // texts here and must still not be found.
        QTest::newRow("a value that is not a text") << jsonText("{'Blue-Ann':'x','Ann':'y','Red-Ann':3,'Bob':3}");
    }

    void malformedCachesStartEmptyAndAreReplaced()
    {
        QFETCH(QByteArray, contents);
        writeFile(cacheFile(QStringLiteral("artworks.json")), contents);
        writeFile(cacheFile(QStringLiteral("artistImages.json")), contents);
        // Both files get the same bad contents, and each must be reported by its own warning;
        // losing one cache does not stop the other from being read.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Ignoring the unreadable cache .*artworks.json")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Ignoring the unreadable cache .*artistImages.json")));
        auto service = startService();

        QCOMPARE(service->getSongArtwork(song(QStringLiteral("Ann"), QStringLiteral("Blue"))), std::nullopt);
        QCOMPARE(service->getSongArtwork(song(QStringLiteral("Ann"), std::nullopt)), std::nullopt);

        runAlbumPass(*service, {album(QStringLiteral("Green"), QStringLiteral("Ann"))});
        runArtistPass(*service, {artist(QStringLiteral("Cid"))});
        // The files are compared as a whole, so an entry left over from the bad contents would
        // fail the check.
        const Json artworks = {{"Green-Ann", "https://img.test/Green Ann/480x480.jpg"}};
        const Json artistImages = {{"Cid", "https://img.test/Cid/480x480.jpg"}};
        QTRY_VERIFY(cacheContents(QStringLiteral("artworks.json")) == artworks);
        QTRY_VERIFY(cacheContents(QStringLiteral("artistImages.json")) == artistImages);
    }

    void unwritableCacheKeepsItsEntries()
    {
        // A folder where the file belongs: reading and replacing it both fail.
        QDir().mkpath(cacheFile(QStringLiteral("artworks.json")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Ignoring the unreadable cache .*artworks.json")));
        auto service = startService();

        {
            // The failed save reaches the guard for uncaught errors.
            const MessageRecorder messages;
            // Registering succeeds although the cache cannot be saved: the picture has its own
            // file, and the save runs later on its own.
            QVERIFY(QCoro::waitFor(service->registerEmbeddedAlbumArt(QStringLiteral("Blue"), QStringLiteral("Ann"), "png")));
            // The failure is reported after the save delay, so it is waited for here; the recorder
            // must still be alive when it comes.
            QTRY_COMPARE(messages.matching(QStringLiteral("^Uncaught zone error: .*artworks.json")), 1);
        }

        // Nothing was lost: the next change saves both entries.
        QDir(cacheFile(QStringLiteral("artworks.json"))).removeRecursively();
        QVERIFY(QCoro::waitFor(service->registerEmbeddedAlbumArt(QStringLiteral("Red"), QStringLiteral("Ann"), "png")));
        // Blue, whose save failed, is written together with Red, so the failed save left it in
        // memory.
        QTRY_COMPARE(cacheContents(QStringLiteral("artworks.json")).size(), std::size_t(2));
    }

    // A quit comes before the save delay has passed: the finds made just before it are kept all the same.
    void findsJustBeforeTheEndAreSaved()
    {
        {
            ArtworkTiming slowSaves = timing();
            // An hour is far longer than the test, so the timer cannot be what writes the files.
            slowSaves.saveDelay = std::chrono::hours(1);
            ArtworkService service(preferences, slowSaves);
            QCoro::waitFor(service.init());
            runAlbumPass(service, {album(QStringLiteral("Red"), QStringLiteral("Ann"))});
            runArtistPass(service, {artist(QStringLiteral("Bob"))});
            // Shows that nothing has been saved so far; the files read below must come from the
            // end of the service at the closing brace.
            QVERIFY(!QFile::exists(cacheFile(QStringLiteral("artworks.json"))));
        }
        // Read without polling: the destructor has to finish the saves before it returns, as no
        // event loop would complete them later.
        QCOMPARE(cacheContents(QStringLiteral("artworks.json")).value("Red-Ann", ""), "https://img.test/Red Ann/480x480.jpg");
        QCOMPARE(cacheContents(QStringLiteral("artistImages.json")).value("Bob", ""), "https://img.test/Bob/480x480.jpg");
    }

    void cachesSurviveARestart()
    {
        {
            auto service = startService();
            QVERIFY(QCoro::waitFor(service->registerEmbeddedAlbumArt(QStringLiteral("Blue"), QStringLiteral("Ann"), "png")));
            runAlbumPass(*service, {album(QStringLiteral("Red"), QStringLiteral("Ann"))});
            runArtistPass(*service, {artist(QStringLiteral("Ann")), artist(QStringLiteral("Bob"))});
            // Waits for the timed saves, so that the files compared below are complete: Blue and
            // Red here, Ann and Bob in the other.
            QTRY_COMPARE(cacheContents(QStringLiteral("artworks.json")).size(), std::size_t(2));
            QTRY_COMPARE(cacheContents(QStringLiteral("artistImages.json")).size(), std::size_t(2));
        }
        const QByteArray artworksFile = readFile(cacheFile(QStringLiteral("artworks.json")));
        QVERIFY(artworksFile.indexOf("Blue-Ann") < artworksFile.indexOf("Red-Ann"));
        // Forgets the searches of the first run, so the check for no requests covers the second
        // one alone.
        m_server.clear();

        auto service = startService();
        const AlbumList albums{album(QStringLiteral("Blue"), QStringLiteral("Ann")), album(QStringLiteral("Red"), QStringLiteral("Ann"))};
        runAlbumPass(*service, albums);
        const ArtistPtr bob = artist(QStringLiteral("Bob"));
        runArtistPass(*service, {bob});

        QVERIFY(m_server.requests().isEmpty());
        // Blue comes back as the path of its embedded picture, Red as a web address: both kinds of
        // value live in the same cache file.
        QVERIFY(albums[0]->albumArt && albums[0]->albumArt->endsWith(QStringLiteral(".art")));
        QCOMPARE(albums[1]->albumArt, std::optional(QStringLiteral("https://img.test/Red Ann/480x480.jpg")));
        QCOMPARE(bob->imageUrl, std::optional(QStringLiteral("https://img.test/Bob/480x480.jpg")));
        QCOMPARE(service->getSongArtwork(song(QStringLiteral("Ann"), std::nullopt)),
                 std::optional(QStringLiteral("https://img.test/Ann/480x480.jpg")));
    }
};

// The tests need an event loop for timers and network replies but no window, so the core
// application is enough.
LUMETRA_TEST_MAIN_WITH(TestArtworkService, QCoreApplication)
#include "tst_artworkservice.moc"
