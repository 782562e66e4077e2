/*
 * Sends hand-built HTTP requests to an AudioFileServer on loopback and compares status, headers
 * and body with expected answers, mostly from tables. The start-up slot first builds a folder tree
 * of tracks, links and a FIFO, then one server on it, whose secret goes into each request target.
 * Most slots share that server, so a slot that changes its folders or opened files sets them back
 * for the next ones. Two slots, on held connections and on shutdown, start a server of their own
 * because they fill or destroy it. The last two tables call the content type and path rules
 * directly, without a request.
 */
#include "playback/AllowedFolders.h"
#include "playback/AudioFileServer.h"
#include "playback/PlayerScripts.h"
#include "support/RawHttp.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>

#include <chrono>
#include <memory>
#include <vector>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using Headers = QList<QByteArray>;

// The audio server over real HTTP on loopback, against a temporary library folder.
class TestAudioFileServer : public QObject
{
    Q_OBJECT

private:
    // Declared before the server, so it is destroyed after it: the tree is still on disk while the
    // server shuts down.
    QTemporaryDir m_root;
    // Null until initTestCase() has built the tree. target() and request() dereference it, which
    // the data functions may also do, as Qt Test runs them after initTestCase().
    std::unique_ptr<AudioFileServer> m_server;
    // The first path segment of the server's URL, kept apart so that the refusal tables can build
    // targets with it left out, cut short or wrongly delimited.
    QByteArray m_secret;

    // The path is joined as text: QTemporaryDir::filePath() neither checks that the file exists
    // nor removes "..", so rows such as "lib/escape/../track.mp3" keep their steps.
    QString root(const QString &relative) const { return m_root.filePath(relative); }
    QString library() const { return root(QStringLiteral("lib")); }

    // Bytes count 0 to 250 and start again, so byte 251 is 0 and byte 256 is 5. The period does
    // not divide a power of two, so a body shifted by a block of 256 or 4096 bytes does not match.
    // A shorter pattern is the beginning of a longer one, which lets pattern(10) stand for the
    // first ten bytes of the track.
    static QByteArray pattern(int size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i % 251);
        return bytes;
    }

    // Creates the parent folders and replaces an existing file. The file is closed on return, so a
    // request made afterwards sees all its bytes. A failed check ends this helper but not its
    // caller, though the test is still marked as failed.
    void write(const QString &relative, const QByteArray &bytes)
    {
        const QString path = root(relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // The request target of a track URL: "/" + secret + "/" + the encoded path.
    QByteArray target(const QString &path) const
    {
        const QString url = PlayerScripts::trackUrl(m_server->url(), path);
        return url.mid(url.indexOf(u'/', int(qstrlen("http://")))).toUtf8();
    }

    // The target goes out as the bytes given, so a row can send escapes and dot steps as they
    // stand. Rows that don't test the Host header leave host empty.
    RawHttp::Response request(const QByteArray &method, const QByteArray &target, const Headers &headers = {},
                              const QByteArray &host = {}, const QByteArray &version = "HTTP/1.1") const
    {
        RawHttp::Request request;
        request.method = method;
        request.target = target;
        request.extraHeaders = headers;
        request.host = host;
        request.version = version;
        return RawHttp::send(m_server->port(), request);
    }

    // With expected false, the absence of Access-Control-Allow-Origin is enough, since a browser
    // refuses a cross-origin read without it. The tables expect these headers on 200, 206 and 416,
    // and their absence on 400, 403 and 404.
    static void verifyCrossOriginHeaders(const RawHttp::Response &response, bool expected)
    {
        if (!expected) {
            QVERIFY(!response.hasHeader("Access-Control-Allow-Origin"));
            return;
        }
        QCOMPARE(response.header("Access-Control-Allow-Origin"), QByteArray("*"));
        QCOMPARE(response.header("Access-Control-Allow-Methods"), QByteArray("GET,HEAD,OPTIONS"));
        QCOMPARE(response.header("Access-Control-Allow-Headers"), QByteArray("Range"));
        // Without this header a script of another origin could not read Content-Range from the
        // answer.
        QCOMPARE(response.header("Access-Control-Expose-Headers"),
                 QByteArray("Content-Range,Accept-Ranges,Content-Length"));
    }

private Q_SLOTS:
    // Runs once before the other slots. The tree comes first and the server last, so the server
    // finds its library folder in place.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // The length of 1000 is written into the tables as the total in Content-Range; a change
        // here must be made there too.
        write(QStringLiteral("lib/track.mp3"), pattern(1000));
        write(QStringLiteral("lib/sub/deep.flac"), "flac bytes");
        write(QStringLiteral("lib/book.m4b"), "m4b bytes");
        write(QStringLiteral("lib/empty.mp3"), {});
        // 8 MiB is far more than a client with a 4096-byte read buffer takes in, so this answer is
        // still under way while a test does something else.
        write(QStringLiteral("lib/big.wav"), pattern(8 << 20));
        // A folder named like a track: the extension alone must not make it a file to serve.
        QVERIFY(QDir().mkpath(root(QStringLiteral("lib/folder.mp3"))));
        // The path of "libx" begins with the text of the path of "lib", which catches a folder
        // check that compares prefixes without looking for a separator.
        write(QStringLiteral("libx/other.mp3"), "neighbour");
        // Needs a file system that tells letter case apart; on another one this would overwrite
        // lib/track.mp3 and break the body checks.
        write(QStringLiteral("LIB/track.mp3"), "other case");
        write(QStringLiteral("outside.mp3"), "outside");
        write(QStringLiteral("hidden/inner/secret.mp3"), "hidden");
        // A link that leads out of the library: "escape/.." is "hidden" on disk, but "lib" by text.
        QVERIFY(QFile::link(root(QStringLiteral("hidden/inner")), root(QStringLiteral("lib/escape"))));
        // This is what "lib/escape/../track.mp3" reaches when the system follows the link before
        // the "..". Its text differs from the track's, so the body shows which of the two was
        // opened.
        write(QStringLiteral("hidden/track.mp3"), "reached through a link");
        // Links that lead out: a file, a folder, and the root of the file system.
        QVERIFY(QFile::link(root(QStringLiteral("outside.mp3")), root(QStringLiteral("lib/esc.mp3"))));
        // Through this link every absolute path has a second name below the library, for example
        // lib/link/etc/hostname.
        QVERIFY(QFile::link(QStringLiteral("/"), root(QStringLiteral("lib/link"))));
        // A library folder that is itself a link to the library.
        QVERIFY(QFile::link(library(), root(QStringLiteral("linkedlib"))));
        // A file opened from outside the library, with neighbours that it must not open to.
        write(QStringLiteral("opened/song.mp3"), "opened");
        write(QStringLiteral("opened/sibling.mp3"), "sibling");
        // The opened file's name with more text after it, for the row that checks whole names
        // against prefixes.
        write(QStringLiteral("opened/song.mp3.bak"), "backup");
        QVERIFY(QFile::link(root(QStringLiteral("opened/song.mp3")), root(QStringLiteral("opened/link.mp3"))));
        // Opening a FIFO for reading normally blocks until a writer opens it, and nothing here
        // does.
        QCOMPARE(::mkfifo(QFile::encodeName(root(QStringLiteral("lib/pipe.mp3"))).constData(), 0600), 0);

        m_server = std::make_unique<AudioFileServer>(QStringList{library()});
        m_secret = m_server->url().section(u'/', 3).toLatin1();
        // The "wrong secret" row sends 32 characters too, so it is refused for its content and not
        // for its length.
        QCOMPARE(m_secret.size(), 32);
    }

    // The file column is relative to the temporary folder. An empty contentRange is still
    // compared, whereas an empty contentType means that the type is not checked.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("file");
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<QByteArray>("contentType");

        const QByteArray track = pattern(1000);
        const QString mp3 = QStringLiteral("lib/track.mp3");
        const auto range = [](const char *value) { return Headers{QByteArray("Range: ") + value}; };
        QTest::newRow("whole file") << QByteArray("GET") << mp3 << Headers{} << 200 << track << QByteArray()
                                    << QByteArray("audio/mpeg");
        // A range that covers the whole file is still a partial answer with 206 and Content-Range,
        // unlike the same request without a Range header.
        QTest::newRow("open range") << QByteArray("GET") << mp3 << range("bytes=0-") << 206 << track
                                    << QByteArray("bytes 0-999/1000") << QByteArray("audio/mpeg");
        // Both ends are included: 100 to 199 is 100 bytes, hence mid(100, 100).
        QTest::newRow("closed range") << QByteArray("GET") << mp3 << range("bytes=100-199") << 206
                                      << track.mid(100, 100) << QByteArray("bytes 100-199/1000")
                                      << QByteArray("audio/mpeg");
        // Of several ranges the first is answered, as a plain 206 with a single body and not as a
        // multipart answer.
        QTest::newRow("first of several") << QByteArray("GET") << mp3 << range("bytes=10-19, 30-39") << 206
                                          << track.mid(10, 10) << QByteArray("bytes 10-19/1000")
                                          << QByteArray("audio/mpeg");
        // The "bytes=" part is found even behind another unit. 5 to 9 inclusive is five bytes.
        QTest::newRow("match anywhere") << QByteArray("GET") << mp3 << range("items=1-2;bytes=5-9") << 206
                                        << track.mid(5, 5) << QByteArray("bytes 5-9/1000") << QByteArray("audio/mpeg");
        // "The last 100 bytes" is not supported as a range: the header is ignored and the whole
        // file comes with 200, not an error.
        QTest::newRow("suffix range") << QByteArray("GET") << mp3 << range("bytes=-100") << 200 << track
                                      << QByteArray() << QByteArray("audio/mpeg");
        QTest::newRow("not a byte range") << QByteArray("GET") << mp3 << range("bytes=x-9") << 200 << track
                                          << QByteArray() << QByteArray("audio/mpeg");
        // The end is cut to the last byte, 999, so bytes 990 to 999 come back, ten in all.
        QTest::newRow("end past the file") << QByteArray("GET") << mp3 << range("bytes=990-5000") << 206
                                           << track.mid(990) << QByteArray("bytes 990-999/1000")
                                           << QByteArray("audio/mpeg");
        // An end too large for a 64-bit number counts as one past the file. It must neither wrap
        // round nor turn the request into an error.
        QTest::newRow("end past 64 bits") << QByteArray("GET") << mp3 << range("bytes=990-99999999999999999999999")
                                          << 206 << track.mid(990) << QByteArray("bytes 990-999/1000")
                                          << QByteArray("audio/mpeg");
        // A range that can be read but not met gets 416, with "*" in place of the range and the
        // file's size after it.
        QTest::newRow("start after end") << QByteArray("GET") << mp3 << range("bytes=200-100") << 416
                                         << QByteArray() << QByteArray("bytes */1000") << QByteArray();
        // The last byte is 999, so 1000 is the first start that can't be met.
        QTest::newRow("start at the end") << QByteArray("GET") << mp3 << range("bytes=1000-") << 416
                                          << QByteArray() << QByteArray("bytes */1000") << QByteArray();
        // An overflowing start counts as past the end and gives 416. It is not ignored like the
        // unreadable "x" above.
        QTest::newRow("start past 64 bits") << QByteArray("GET") << mp3 << range("bytes=99999999999999999999999-")
                                            << 416 << QByteArray() << QByteArray("bytes */1000") << QByteArray();
        QTest::newRow("empty file") << QByteArray("GET") << QStringLiteral("lib/empty.mp3") << Headers{} << 200
                                    << QByteArray() << QByteArray() << QByteArray("audio/mpeg");
        // An empty file has no byte 0, so even the range that fits any other file fails, with a
        // total of 0.
        QTest::newRow("range of an empty file") << QByteArray("GET") << QStringLiteral("lib/empty.mp3")
                                                << range("bytes=0-") << 416 << QByteArray() << QByteArray("bytes */0")
                                                << QByteArray();
        // The body column is empty because HEAD sends headers alone; status and type are those of
        // GET.
        QTest::newRow("HEAD") << QByteArray("HEAD") << mp3 << Headers{} << 200 << QByteArray() << QByteArray()
                              << QByteArray("audio/mpeg");
        QTest::newRow("HEAD with range") << QByteArray("HEAD") << mp3 << range("bytes=0-9") << 206 << QByteArray()
                                         << QByteArray("bytes 0-9/1000") << QByteArray("audio/mpeg");
        QTest::newRow("POST served as GET") << QByteArray("POST") << mp3 << Headers{} << 200 << track
                                            << QByteArray() << QByteArray("audio/mpeg");
        QTest::newRow("OPTIONS") << QByteArray("OPTIONS") << mp3 << Headers{} << 200 << QByteArray() << QByteArray()
                                 << QByteArray();
        // OPTIONS inside the library is answered without regard to whether the file exists. The
        // folder check still applies to it, as the refusals show.
        QTest::newRow("OPTIONS on a missing file") << QByteArray("OPTIONS") << QStringLiteral("lib/none.mp3")
                                                   << Headers{} << 200 << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("subfolder") << QByteArray("GET") << QStringLiteral("lib/sub/deep.flac") << Headers{} << 200
                                   << QByteArray("flac bytes") << QByteArray() << QByteArray("audio/flac");
        // An extension without a known type is served all the same, under the general binary type.
        QTest::newRow("unknown extension") << QByteArray("GET") << QStringLiteral("lib/book.m4b") << Headers{} << 200
                                           << QByteArray("m4b bytes") << QByteArray()
                                           << QByteArray("application/octet-stream");
        QTest::newRow("missing file") << QByteArray("GET") << QStringLiteral("lib/none.mp3") << Headers{} << 404
                                      << QByteArray("File not found") << QByteArray() << QByteArray();
        QTest::newRow("a folder") << QByteArray("GET") << QStringLiteral("lib/folder.mp3") << Headers{} << 404
                                  << QByteArray("File not found") << QByteArray() << QByteArray();
        // By text the ".." cancels "escape" and leaves lib/track.mp3; on disk it would lead to
        // hidden/track.mp3. The track's bytes prove that the path opened is the cleaned one that
        // was checked.
        QTest::newRow("link then dot-dot opens what was judged")
            << QByteArray("GET") << QStringLiteral("lib/escape/../track.mp3") << Headers{} << 200 << track
            << QByteArray() << QByteArray("audio/mpeg");
    }

    void answers()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, file);
        QFETCH(Headers, headers);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentRange);
        QFETCH(QByteArray, contentType);

        const RawHttp::Response response = request(method, target(root(file)), headers);
        QCOMPARE(response.status, status);
        QCOMPARE(response.body, body);
        QCOMPARE(response.header("Content-Range"), contentRange);
        if (!contentType.isEmpty())
            QCOMPARE(response.header("Content-Type"), contentType);
        // 416 counts as an answer to the page and carries the headers; of the statuses in this
        // table 404 alone goes without.
        verifyCrossOriginHeaders(response, status != 404);
        if (status == 200 || status == 206) {
            if (method != "OPTIONS")
                QCOMPARE(response.header("Accept-Ranges"), QByteArray("bytes"));
            // For HEAD and OPTIONS the expected body is empty, so its size can't tell what
            // Content-Length should be.
            if (method == "GET")
                QCOMPARE(response.header("Content-Length").toLongLong(), body.size());
        }
        if (status == 206) {
            QStringList order;
            for (const auto &[name, value] : response.headers)
                order.append(QString::fromLatin1(name));
            // indexOf() gives -1 for a missing name. As each header must stand after the one
            // before it, an absent Content-Range, Accept-Ranges or Access-Control-Allow-Origin
            // fails this chain as well.
            QVERIFY(order.indexOf("Content-Type") < order.indexOf("Content-Range"));
            QVERIFY(order.indexOf("Content-Range") < order.indexOf("Accept-Ranges"));
            QVERIFY(order.indexOf("Accept-Ranges") < order.indexOf("Access-Control-Allow-Origin"));
        }
    }

    // Targets are complete request targets here, already encoded, so that rows can break the form
    // that target() gives. The last row is the counterpart that must succeed.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<int>("status");

        const QByteArray track = target(root(QStringLiteral("lib/track.mp3")));
        const QByteArray base = "/" + m_secret + "/";
        // Slashes are encoded too: "/tmp/x/lib" becomes "%2Ftmp%2Fx%2Flib", a single segment after
        // the secret.
        const QByteArray lib = QUrl::toPercentEncoding(library());
        const QByteArray http11 = "HTTP/1.1";
        const QByteArray port = QByteArray::number(m_server->port());
        // Drops the leading slash and the secret, 33 characters, and so leaves a target that
        // begins with the slash before the path.
        QTest::newRow("no secret") << QByteArray("GET") << track.mid(m_secret.size() + 1) << QByteArray() << http11
                                   << 403;
        QTest::newRow("wrong secret") << QByteArray("GET") << QByteArray("/" + QByteArray(32, '0') + "/" + lib)
                                      << QByteArray() << http11 << 403;
        QTest::newRow("secret only") << QByteArray("GET") << QByteArray("/" + m_secret) << QByteArray() << http11
                                     << 403;
        QTest::newRow("secret and slash") << QByteArray("GET") << base << QByteArray() << http11 << 403;
        // The slash that ends the secret must be a literal one. Here "%2F" stands in its place, so
        // the first segment is longer than the secret and doesn't match it.
        QTest::newRow("encoded slash after the secret")
            << QByteArray("GET") << QByteArray("/" + m_secret + "%2F" + lib + "%2Ftrack.mp3") << QByteArray()
            << http11 << 403;
        // outside.mp3 exists, so 403 rather than 404 shows that the path was refused by the folder
        // rule and not for want of a file. The next two rows spell the same path in other ways.
        QTest::newRow("dot-dot") << QByteArray("GET") << target(library() + "/../outside.mp3") << QByteArray()
                                 << http11 << 403;
        QTest::newRow("%2e%2e") << QByteArray("GET") << QByteArray(base + lib + "%2F%2e%2e%2Foutside.mp3")
                                << QByteArray() << http11 << 403;
        QTest::newRow("literal dot-dot") << QByteArray("GET") << QByteArray(base + lib + "/../outside.mp3")
                                         << QByteArray() << http11 << 403;
        // On POSIX a backslash is part of a name, so this decodes to one long name beside "lib",
        // not to something inside it.
        QTest::newRow("%5c") << QByteArray("GET") << QByteArray(base + lib + "%5C..%5C..%5Coutside.mp3")
                             << QByteArray() << http11 << 403;
        // A decoded NUL would end the name early in a C call, which would see "track.mp3" where
        // the text ends in ".txt". The request is malformed, hence 400 and not 403.
        QTest::newRow("%00") << QByteArray("GET") << QByteArray(track + "%00.txt") << QByteArray() << http11 << 400;
        QTest::newRow("malformed escape") << QByteArray("GET") << QByteArray(track + "%zz") << QByteArray() << http11
                                          << 400;
        QTest::newRow("cut escape") << QByteArray("GET") << QByteArray(track + "%4") << QByteArray() << http11 << 400;
        // C3 opens a two-byte sequence, but 28 is "(" and no continuation byte.
        QTest::newRow("invalid UTF-8") << QByteArray("GET") << QByteArray(track + "%C3%28") << QByteArray() << http11
                                       << 400;
        QTest::newRow("folder name as a prefix") << QByteArray("GET") << target(root(QStringLiteral("libx/other.mp3")))
                                                 << QByteArray() << http11 << 403;
        QTest::newRow("other letter case") << QByteArray("GET") << target(root(QStringLiteral("LIB/track.mp3")))
                                           << QByteArray() << http11 << 403;
        // Decoded, the path has no leading slash. It is refused and not looked up below the
        // library, although a track.mp3 exists there.
        QTest::newRow("relative path") << QByteArray("GET") << QByteArray(base + "track.mp3") << QByteArray() << http11
                                       << 403;
        QTest::newRow("outside") << QByteArray("GET") << target(root(QStringLiteral("outside.mp3"))) << QByteArray()
                                 << http11 << 403;
        QTest::newRow("OPTIONS outside") << QByteArray("OPTIONS") << target(root(QStringLiteral("outside.mp3")))
                                         << QByteArray() << http11 << 403;
        // The address and port reached are right and the secret too; the foreign name in the Host
        // header alone causes the refusal.
        QTest::newRow("other host") << QByteArray("GET") << track << QByteArray("rebound.example:" + port) << http11
                                    << 403;
        QTest::newRow("other port") << QByteArray("GET") << track
                                    << QByteArray("127.0.0.1:" + QByteArray::number(m_server->port() + 1)) << http11
                                    << 403;
        QTest::newRow("host without port") << QByteArray("GET") << track << QByteArray("127.0.0.1") << http11 << 403;
        // HTTP/1.0 permits a request without a Host line, where HTTP/1.1 requires one; the server
        // refuses it all the same.
        QTest::newRow("no host") << QByteArray("GET") << track << QByteArray("-") << QByteArray("HTTP/1.0") << 403;
        // The link's own path lies in the library, so a check of the text would let it pass. What
        // decides is where the link leads.
        QTest::newRow("file linked out") << QByteArray("GET") << target(root(QStringLiteral("lib/esc.mp3")))
                                         << QByteArray() << http11 << 403;
        QTest::newRow("HEAD of a file linked out") << QByteArray("HEAD") << target(root(QStringLiteral("lib/esc.mp3")))
                                                   << QByteArray() << http11 << 403;
        QTest::newRow("folder linked out") << QByteArray("GET") << target(root(QStringLiteral("lib/escape/secret.mp3")))
                                           << QByteArray() << http11 << 403;
        QTest::newRow("root linked in") << QByteArray("GET") << target(root(QStringLiteral("lib/link/etc/hostname")))
                                        << QByteArray() << http11 << 403;
        // Never opened for reading: the answer comes at once, and shutdown does not wait on it.
        QTest::newRow("FIFO") << QByteArray("GET") << target(root(QStringLiteral("lib/pipe.mp3"))) << QByteArray()
                              << http11 << 404;
        // The name "localhost" is accepted beside the address, in any letter case, as long as the
        // port is right.
        QTest::newRow("localhost") << QByteArray("GET") << track << QByteArray("LocalHost:" + port) << http11 << 200;
    }

    void refusals()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, version);
        QFETCH(int, status);

        const RawHttp::Response response = request(method, target, {}, host, version);
        QCOMPARE(response.status, status);
        // An answer to HEAD has no body, so the text can be compared for the other methods only.
        if (status == 403 && method != "HEAD")
            QCOMPARE(response.body, QByteArray("Access denied"));
        if (status == 400)
            QCOMPARE(response.body, QByteArray("Bad request"));
        verifyCrossOriginHeaders(response, status == 200);
    }

    // Each name holds characters that mean something in a URL. Unencoded, "#" would cut off the
    // rest as a fragment, "?" would start a query, and "% p" would be a malformed escape; a "+"
    // must not come back as a space.
    void namesNeedingEscapes_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"A & B.mp3", "#1 hit.mp3", "plus+sign.mp3", "Ünïcödé ♪ 東京.mp3",
                                 "quote ' (x) !~*.mp3", "100% pure.mp3", "semi;colon?.mp3"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }

    void namesNeedingEscapes()
    {
        QFETCH(QString, name);
        // The file holds its own name, so the body proves that the right file was opened and not
        // merely some file.
        write(QStringLiteral("lib/") + name, name.toUtf8());
        const RawHttp::Response response = request("GET", target(root(QStringLiteral("lib/") + name)));
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body, name.toUtf8());
    }

    void folderChangesApplyToTheNextRequest()
    {
        const QByteArray track = target(root(QStringLiteral("lib/track.mp3")));
        // An empty list means that no folder is allowed, not that there is no restriction.
        m_server->setFolders({});
        QCOMPARE(request("GET", track).status, 403);
        // The library now stands second, so a folder behind the first must be found too.
        m_server->setFolders({root(QStringLiteral("libx")), library()});
        QCOMPARE(request("GET", track).status, 200);
        // The list replaces the earlier one: the library is refused again as soon as it is left
        // out.
        m_server->setFolders({root(QStringLiteral("libx"))});
        QCOMPARE(request("GET", track).status, 403);
        // The slots after this one expect the library to be served.
        m_server->setFolders({library()});
    }

    // A file opened from outside the library is served by its own path and nothing else: not the
    // file beside it, not its folder, not a way round to it or from it.
    void openedFileAlone_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");

        const QString opened = root(QStringLiteral("opened/song.mp3"));
        const QByteArray base = "/" + m_secret + "/";
        const QByteArray folder = QUrl::toPercentEncoding(root(QStringLiteral("opened")));
        QTest::newRow("the file") << QByteArray("GET") << target(opened) << 200;
        // A "." step leads to the same cleaned path, so it counts as the opened file itself.
        QTest::newRow("the file by a dot step") << QByteArray("GET") << target(root(QStringLiteral("opened/./song.mp3"))) << 200;
        QTest::newRow("the file beside it") << QByteArray("GET") << target(root(QStringLiteral("opened/sibling.mp3"))) << 403;
        QTest::newRow("its folder") << QByteArray("GET") << target(root(QStringLiteral("opened"))) << 403;
        // An opened file is admitted as one exact path and not as a folder whose contents are
        // allowed.
        QTest::newRow("below it") << QByteArray("GET") << target(opened + QStringLiteral("/x.mp3")) << 403;
        // Cleaned, the path is that of the sibling; beginning with the opened file's path does not
        // help it.
        QTest::newRow("dot-dot from it") << QByteArray("GET") << target(opened + QStringLiteral("/../sibling.mp3")) << 403;
        QTest::newRow("literal dot-dot from it") << QByteArray("GET") << QByteArray(base + folder + "/song.mp3/../sibling.mp3") << 403;
        QTest::newRow("%2e%2e from it") << QByteArray("GET") << QByteArray(base + folder + "%2Fsong.mp3%2F%2e%2e%2Fsibling.mp3") << 403;
        QTest::newRow("name as a prefix") << QByteArray("GET") << target(opened + QStringLiteral(".bak")) << 403;
        // The link leads to the opened file, but the path asked for is not the one that was
        // opened. Leading to an admitted file is not enough.
        QTest::newRow("a link beside it to it") << QByteArray("GET") << target(root(QStringLiteral("opened/link.mp3"))) << 403;
        QTest::newRow("OPTIONS on the file beside it") << QByteArray("OPTIONS") << target(root(QStringLiteral("opened/sibling.mp3"))) << 403;
    }

    void openedFileAlone()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        m_server->setOpenedFiles({root(QStringLiteral("opened/song.mp3"))});
        const RawHttp::Response response = request(method, target);
        // Cleared before the comparisons, since a failing QCOMPARE returns at once and would leave
        // the file admitted for the rows and slots that follow.
        m_server->setOpenedFiles({});
        QCOMPARE(response.status, status);
        if (status == 200)
            QCOMPARE(response.body, QByteArray("opened"));
    }

    // What is admitted is the file that was opened: a link put in its place later leads nowhere,
    // and a file opened before the last opening is refused again.
    void openedFilesAreThoseOfTheLastOpening()
    {
        write(QStringLiteral("swapped/song.mp3"), "opened");
        write(QStringLiteral("swapped/next.mp3"), "next");
        const QString song = root(QStringLiteral("swapped/song.mp3"));
        const QString next = root(QStringLiteral("swapped/next.mp3"));
        m_server->setOpenedFiles({song, next});
        QCOMPARE(request("GET", target(song)).status, 200);
        QCOMPARE(request("GET", target(next)).status, 200);
        QVERIFY(QFile::remove(song));
        // The path is the same as the one opened, but it now leads to outside.mp3. The 403 below
        // shows that matching the path's text is not enough.
        QVERIFY(QFile::link(root(QStringLiteral("outside.mp3")), song));
        QCOMPARE(request("GET", target(song)).status, 403);
        // The list is replaced, not extended, so "next" loses its admission although its file has
        // not changed.
        m_server->setOpenedFiles({song});
        QCOMPARE(request("GET", target(next)).status, 403);
        // The library's folders are judged as before beside the opened files.
        QCOMPARE(request("GET", target(root(QStringLiteral("lib/track.mp3")))).status, 200);
        m_server->setOpenedFiles({});
    }

    // Music the library reaches through a linked folder plays; its real place is the library's.
    void servesALibraryFolderThatIsALink()
    {
        // Both the folder and the request go through the link, so the real place of the track lies
        // in "lib", which is not in the list by that name.
        m_server->setFolders({root(QStringLiteral("linkedlib"))});
        const RawHttp::Response response = request("GET", target(root(QStringLiteral("linkedlib/track.mp3"))));
        m_server->setFolders({library()});
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body, pattern(1000));
    }

    // A long answer in flight does not hold up the next request.
    void answersWhileAnotherIsSending()
    {
        QTcpSocket slowReader;
        slowReader.connectToHost(QStringLiteral("127.0.0.1"), m_server->port());
        QVERIFY(slowReader.waitForConnected(5000));
        // Qt takes at most this much from the system while nothing reads it. Once the system's
        // buffers are full too, the server can't finish sending the 8 MiB.
        slowReader.setReadBufferSize(4096);
        slowReader.write("GET " + target(root(QStringLiteral("lib/big.wav"))) + " HTTP/1.1\r\nHost: 127.0.0.1:"
                         + QByteArray::number(m_server->port()) + "\r\n\r\n");
        // The first bytes prove that the long answer has begun before the second request is sent.
        // This wait runs no event loop, so the server can't depend on this thread's loop to
        // answer.
        QVERIFY(slowReader.waitForReadyRead(5000));

        const RawHttp::Response response =
            request("GET", target(root(QStringLiteral("lib/track.mp3"))), {"Range: bytes=0-99"});
        QCOMPARE(response.status, 206);
        QCOMPARE(response.body, pattern(100));
    }

    // A client that leaves in the middle of a long answer ends only its own connection.
    void outlivesClientsLeavingMidAnswer()
    {
        for (int client = 0; client < 3; ++client) {
            QTcpSocket leaving;
            leaving.connectToHost(QStringLiteral("127.0.0.1"), m_server->port());
            QVERIFY(leaving.waitForConnected(5000));
            leaving.write("GET " + target(root(QStringLiteral("lib/big.wav"))) + " HTTP/1.1\r\nHost: 127.0.0.1:"
                          + QByteArray::number(m_server->port()) + "\r\n\r\n");
            QVERIFY(leaving.waitForReadyRead(5000));
            // Closes at once, with most of the answer still unsent.
            leaving.abort();
        }
        // Gives the server time to meet the broken connections before it is asked again.
        QTest::qWait(200);
        QCOMPARE(RawHttp::get(m_server->port(), target(root(QStringLiteral("lib/track.mp3")))).status, 200);
    }

    // Answers follow one another on one connection, as the page's media element sends them.
    void keepsTheConnectionOpen()
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), m_server->port());
        QVERIFY(socket.waitForConnected(5000));
        // Ten bytes are requested, so the end of each answer can be recognised by pattern(10). The
        // blank line ends the request, and no Connection header is sent, which in HTTP/1.1 leaves
        // the connection open.
        const QByteArray get = "GET " + target(root(QStringLiteral("lib/track.mp3"))) + " HTTP/1.1\r\nHost: 127.0.0.1:"
                               + QByteArray::number(m_server->port()) + "\r\nRange: bytes=0-9\r\n\r\n";
        for (int answer = 0; answer < 3; ++answer) {
            socket.write(get);
            QByteArray received;
            // An answer may arrive in several parts. The loop ends at the last body byte, or when
            // nothing comes for five seconds, and then the check below prints what did arrive.
            while (!received.endsWith(pattern(10)) && socket.waitForReadyRead(5000))
                received += socket.readAll();
            QVERIFY2(received.startsWith("HTTP/1.1 206"), qPrintable(QString::number(answer) + ": " + received));
            QVERIFY(!received.contains("Connection: close"));
            QVERIFY(socket.state() == QAbstractSocket::ConnectedState);
        }
    }

    // Local processes that connect and send nothing, or a header line now and then, hold no slot for
    // long: the player's open connection is answered at once, and a new client waits its turn in the
    // listen queue, never reset.
    void staysAvailableUnderHeldConnections_data()
    {
        QTest::addColumn<bool>("trickling");
        QTest::newRow("idle clients") << false;
        QTest::newRow("trickling clients") << true;
    }

    // The player's connection is opened and used first, then as many silent clients as the limit
    // allows are added. The player must still get its answer on the open connection, and a new
    // client must get one after its wait.
    void staysAvailableUnderHeldConnections()
    {
        QFETCH(bool, trickling);
        LoopbackHttpServer::Limits limits;
        // The held clients are let go after a second, which keeps the new client's wait short.
        limits.headDeadline = std::chrono::milliseconds(1000);
        AudioFileServer server({library()}, PathRules::host(), limits);
        const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(server.port()) + "\r\n";
        const QString url = PlayerScripts::trackUrl(server.url(), root(QStringLiteral("lib/track.mp3")));
        const QByteArray get = "GET " + url.mid(url.indexOf(u'/', 7)).toUtf8() + " HTTP/1.1\r\n" + host
                               + "Range: bytes=0-9\r\n\r\n";

        QTcpSocket player;
        player.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(player.waitForConnected(5000));
        const auto playerGets = [&] {
            player.write(get);
            QByteArray received;
            while (!received.endsWith(pattern(10)) && player.waitForReadyRead(5000))
                received += player.readAll();
            return received.startsWith("HTTP/1.1 206");
        };
        // The first answer proves that the server has taken in this connection before the others
        // compete for a place.
        QVERIFY(playerGets());

        std::vector<std::unique_ptr<QTcpSocket>> held;
        // Together with the player this makes one connection more than the limit.
        for (int i = 0; i < limits.connections; ++i) {
            held.push_back(std::make_unique<QTcpSocket>());
            held.back()->connectToHost(QStringLiteral("127.0.0.1"), server.port());
            QVERIFY(held.back()->waitForConnected(5000));
            // A request line without the blank line that ends the head, so the request stays
            // unfinished.
            if (trickling)
                held.back()->write("GET /" + QByteArray::number(i) + " HTTP/1.1\r\n");
        }
        // Three waits of 400 ms make 1200 ms, more than the deadline of 1000, while each gap is
        // shorter than it. A deadline that began again with every line received would not run out
        // here.
        for (int round = 0; trickling && round < 3; ++round) {
            QTest::qWait(400);
            for (const auto &socket : held)
                socket->write("X-Slow: 1\r\n");
        }
        QVERIFY(playerGets());
        RawHttp::Request fresh;
        // Cuts the target out of the request line: it begins after the four characters of "GET "
        // and ends at the next space, as spaces inside it are encoded.
        fresh.target = get.mid(4, get.indexOf(' ', 4) - 4);
        fresh.extraHeaders = {"Range: bytes=0-9"};
        const RawHttp::Response answer = RawHttp::send(server.port(), fresh);
        QCOMPARE(answer.status, 206);
        QCOMPARE(answer.body, pattern(10));
    }

    // Ending the server closes its connections at once, whatever their clients are doing.
    void shutdownNeverWaitsOnClients()
    {
        // A server of its own, since the test destroys it while clients are connected: one that
        // has sent nothing and one that leaves a long answer unread.
        auto server = std::make_unique<AudioFileServer>(QStringList{library()});
        const QString url = PlayerScripts::trackUrl(server->url(), root(QStringLiteral("lib/big.wav")));
        QTcpSocket idle;
        idle.connectToHost(QStringLiteral("127.0.0.1"), server->port());
        QTcpSocket stalled;
        stalled.connectToHost(QStringLiteral("127.0.0.1"), server->port());
        QVERIFY(idle.waitForConnected(5000) && stalled.waitForConnected(5000));
        stalled.setReadBufferSize(4096);
        stalled.write("GET " + url.mid(url.indexOf(u'/', 7)).toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1:"
                      + QByteArray::number(server->port()) + "\r\n\r\n");
        // Makes sure that the server is in the middle of sending when it is destroyed.
        QVERIFY(stalled.waitForReadyRead(5000));
        server.reset();
        // waitForDisconnected() returns false on a socket that is already unconnected, so the
        // state is looked at first.
        QVERIFY(idle.state() == QAbstractSocket::UnconnectedState || idle.waitForDisconnected(5000));
        // What the kernel had taken before the end still arrives; then the connection is closed.
        stalled.setReadBufferSize(0);
        // Reading goes on until the end of the stream is seen; the received data itself doesn't
        // matter. A connection left open would end the loop by timeout and fail the check below.
        while (stalled.state() == QAbstractSocket::ConnectedState && stalled.waitForReadyRead(5000))
            stalled.readAll();
        QCOMPARE(stalled.state(), QAbstractSocket::UnconnectedState);
    }

    void contentTypes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        // The rows show that letter case is ignored, that the last extension alone counts
        // ("a.mp3.part" is unknown) and that a dot in a folder's name, as in "/m.d/noext", is not
        // taken for one.
        const QList<std::pair<const char *, const char *>> rows{
            {"/m/a.mp3", "audio/mpeg"},        {"/m/a.MP3", "audio/mpeg"},   {"/m/a.wav", "audio/wav"},
            {"/m/a.flac", "audio/flac"},       {"/m/a.ogg", "audio/ogg"},    {"/m/a.oga", "audio/ogg"},
            {"/m/a.ogx", "audio/ogg"},         {"/m/a.opus", "audio/ogg"},   {"/m/a.aac", "audio/aac"},
            {"/m/a.m4a", "audio/mp4"},         {"/m/a.aiff", "audio/aiff"},  {"/m/a.AIF", "audio/aiff"},
            {"/m/a.wma", "audio/x-ms-wma"},    {"/m/a.m4b", "application/octet-stream"},
            {"/m/noext", "application/octet-stream"}, {"/m.d/noext", "application/octet-stream"},
            {"/m/a.mp3.part", "application/octet-stream"}};
        for (const auto &[path, type] : rows)
            QTest::newRow(path) << QString::fromLatin1(path) << QString::fromLatin1(type);
    }

    void contentTypes()
    {
        QFETCH(QString, path);
        QTEST(AudioFileServer::_contentTypeForPath(path), "type");
    }

    // The rules are applied to text and are given for each row, so Windows paths can be checked on
    // any system and none of these folders has to exist.
    void allowedPaths_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("allowed");
        const QString music = QStringLiteral("C:\\Music");
        QTest::newRow("windows: inside, other case") << true << music << "c:\\music\\a.MP3" << true;
        QTest::newRow("windows: the folder itself") << true << music << "C:\\Music" << true;
        QTest::newRow("windows: subfolder") << true << music << "c:\\music\\sub\\b.flac" << true;
        QTest::newRow("windows: forward slashes") << true << music << "C:/Music/a.mp3" << true;
        QTest::newRow("windows: name as prefix") << true << music << "C:\\Musicals\\c.mp3" << false;
        // Cleaned, this is C:\x.mp3, outside the folder, though the text begins with C:\Music. The
        // next row steps back too but ends inside.
        QTest::newRow("windows: leaves by dot-dot") << true << music << "C:\\Music\\..\\x.mp3" << false;
        QTest::newRow("windows: dot-dot stays inside") << true << music << "C:\\Music\\sub\\..\\a.mp3" << true;
        QTest::newRow("windows: relative") << true << music << "Music\\a.mp3" << false;
        // The path is relative, but taking away the "." step would leave something that reads as
        // C:/Music/a.mp3. It must be judged relative before it is cleaned.
        QTest::newRow("windows: relative, a step reads as a drive") << true << music << ".///C:/Music//a.mp3" << false;
        QTest::newRow("windows: empty") << true << music << "" << false;
        QTest::newRow("windows: UNC share") << true << "\\\\nas\\audio" << "\\\\NAS\\Audio\\x.mp3" << true;
        // A folder that is not absolute allows nothing, not even a path that begins with the same
        // text.
        QTest::newRow("windows: relative folder ignored") << true << "Music" << "Music\\a.mp3" << false;
        QTest::newRow("posix: inside") << false << "/music" << "/music/a.mp3" << true;
        QTest::newRow("posix: other case") << false << "/music" << "/Music/a.mp3" << false;
        QTest::newRow("posix: name as prefix") << false << "/music" << "/music2/a.mp3" << false;
        QTest::newRow("posix: leaves by dot-dot") << false << "/music" << "/music/../etc/passwd" << false;
        QTest::newRow("posix: trailing slash on folder") << false << "/music/" << "/music/a.mp3" << true;
        // To POSIX rules this is a single name in the root folder that begins with "music\", not a
        // path below /music.
        QTest::newRow("posix: backslash is a name") << false << "/music" << "/music\\..\\x" << false;
    }

    void allowedPaths()
    {
        QFETCH(bool, windows);
        QFETCH(QString, folder);
        QFETCH(QString, path);
        const AllowedFolders folders({folder}, windows ? PathRules::windows() : PathRules::posix());
        // QTEST compares the result with the column "allowed" of the current row.
        QTEST(folders._isAllowedPath(path), "allowed");
    }
};

LUMETRA_TEST_MAIN_WITH(TestAudioFileServer, QCoreApplication)
#include "tst_audiofileserver.moc"
