/*
 * Checks the path a file name takes from the command line to playback: an argument becomes a URI,
 * URIs travel as one line of bytes to the running app, and the receiver turns them back into local
 * paths and keeps those that can play. Qt Test runs each slot ending in _data first, then calls
 * the slot it is named after once per row. Refusals are compared as substrings in input order, so
 * wording around them may change but their order may not. Only the playable-file test touches the
 * disk, in a temporary folder.
 */
#include "desktop/HandOverMessage.h"
#include "desktop/OpenRequest.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Files handed to the app: command-line arguments as URIs, the line a later launch sends the
// running one, and which of the named files can play.
class TestOpenRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void argumentsBecomeUris_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("uri");
        QTest::newRow("relative") << "a.mp3" << "file:///home/ann/Music/a.mp3";
        // Taken from /home/ann/Music, ".." leads to /home/ann and "." adds nothing, so the URI
        // holds neither.
        QTest::newRow("up a folder") << "../Other/./b.flac" << "file:///home/ann/Other/b.flac";
        // A bare # would start a URI fragment and a bare % an escape, so they become %23 and %25;
        // the slashes stay.
        QTest::newRow("absolute, needing escapes") << "/m/c d#1 100%.mp3" << "file:///m/c%20d%231%20100%25.mp3";
        QTest::newRow("non-ASCII") << "/m/Ünï 東京.ogg" << "file:///m/%C3%9Cn%C3%AF%20%E6%9D%B1%E4%BA%AC.ogg";
        // "C:" could be read as a URI scheme, yet this is a relative file name and must land in
        // the working folder.
        QTest::newRow("colon in a name") << "C:song.mp3" << "file:///home/ann/Music/C:song.mp3";
        QTest::newRow("file URI") << "file:///m/e.mp3" << "file:///m/e.mp3";
        QTest::newRow("other URI, refused later") << "http://example.org/x.mp3" << "http://example.org/x.mp3";
    }

    void argumentsBecomeUris()
    {
        QFETCH(QString, argument);
        QTEST(OpenRequest::uriOfArgument(argument, QStringLiteral("/home/ann/Music")), "uri");
    }

    void urisBecomeLocalPaths_data()
    {
        QTest::addColumn<QStringList>("uris");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("refused");
        // b before a shows that the order given is kept, not sorted.
        QTest::newRow("files in order") << QStringList{"file:///m/b.mp3", "file:///m/a%20b.mp3"}
                                        << QStringList{"/m/b.mp3", "/m/a b.mp3"} << QStringList{};
        // The host localhost means this machine, while another host, such as nas below, is
        // refused.
        QTest::newRow("localhost") << QStringList{"file://localhost/m/a.mp3"} << QStringList{"/m/a.mp3"} << QStringList{};
        QTest::newRow("dot-dot resolved") << QStringList{"file:///m/x/../a.mp3"} << QStringList{"/m/a.mp3"} << QStringList{};
        // A bad one among good ones loses none of them.
        QTest::newRow("other machine, web, NUL, no URI")
            << QStringList{"file://nas/m/a.mp3", "file:///m/1.mp3", "https://example.org/a.mp3", "file:///m/%00.mp3",
                           "just words", "file:///m/2.mp3"}
            << QStringList{"/m/1.mp3", "/m/2.mp3"}
            << QStringList{"file://nas/m/a.mp3", "https://example.org/a.mp3", "file:///m/%00.mp3", "just words"};
    }

    void urisBecomeLocalPaths()
    {
        QFETCH(QStringList, uris);
        QFETCH(QStringList, refused);
        const OpenRequest::LocalPaths local = OpenRequest::localPathsOf(uris);
        QTEST(local.paths, "paths");
        // The sizes must match before the loop, since at(i) needs an index within the list.
        QCOMPARE(local.errors.size(), refused.size());
        for (qsizetype i = 0; i < refused.size(); ++i)
            QVERIFY2(local.errors.at(i).contains(refused.at(i)), qPrintable(local.errors.at(i)));
    }

    void playableFiles()
    {
        QTemporaryDir folder;
        // QVERIFY leaves by a plain return, so the lambda returns nothing, and a failure ends the
        // lambda, not the test. The file closes as it goes out of scope, so its bytes are on disk
        // before anything looks at its size.
        const auto make = [&folder](const QString &name, const QByteArray &bytes) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        make(QStringLiteral("song.mp3"), "bytes");
        make(QStringLiteral("empty.mp3"), {});
        make(QStringLiteral("notes.txt"), "text");
        // A folder with an audio suffix: the name alone must not make it playable.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.mp3")));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("song.mp3")), folder.filePath(QStringLiteral("link.flac"))));
        // The reverse of the link above: an audio name that leads to a text file is refused.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("notes.txt")), folder.filePath(QStringLiteral("notes.mp3"))));
        const QStringList names{"song.mp3", "empty.mp3", "notes.txt", "folder.mp3", "missing.mp3", "link.flac", "notes.mp3"};
        QStringList paths;
        for (const QString &name : names)
            paths << folder.filePath(name);

        const OpenRequest::PlayableFiles playable = OpenRequest::playableFilesOf(paths);
        // A link plays as the file it leads to, judged by that file's name.
        const QString song = QFileInfo(folder.filePath(QStringLiteral("song.mp3"))).canonicalFilePath();
        // song.mp3 and link.flac both resolve to the same file, and it is listed twice: duplicates
        // are kept.
        QCOMPARE(playable.realPaths, QStringList({song, song}));
        const QStringList expected{"empty.mp3: the file is empty", "notes.txt: not an audio file", "folder.mp3: not a file",
                                   "missing.mp3: no such file", "notes.mp3: not an audio file"};
        QCOMPARE(playable.errors.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(playable.errors.at(i).contains(expected.at(i)), qPrintable(playable.errors.at(i)));
    }

    // What a later launch sends arrives whole, whatever the names hold.
    void handOverCarriesEveryName()
    {
        // A space would split the list of URIs and a newline would end the message early; a plus
        // must not come back as a space.
        const QStringList paths{"/m/space and #hash.mp3", "/m/100% pure+plus.flac", "/m/new\nline.ogg",
                                "/m/Ünïcödé ♪ 東京.opus", "/m/semi;colon?.m4a"};
        QStringList uris;
        for (const QString &path : paths)
            uris << OpenRequest::uriOfArgument(path, QStringLiteral("/"));
        const QByteArray line = HandOverMessage::encode(uris);
        // The one newline is the terminator; the one inside "new\nline.ogg" has to travel escaped.
        QCOMPARE(line.count('\n'), 1);
        const HandOverMessage::Parsed parsed = HandOverMessage::parse(line);
        QVERIFY(parsed.understood);
        QCOMPARE(parsed.errors, QStringList());
        QCOMPARE(OpenRequest::localPathsOf(parsed.uris).paths, paths);
        // With no files to open, the message only asks for the window.
        QCOMPARE(HandOverMessage::encode({}), QByteArray("raise\n"));
    }

    void handOverParsing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("understood");
        QTest::addColumn<QStringList>("uris");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("raise") << QByteArray("raise\n") << true << QStringList{} << QStringList{};
        QTest::newRow("open two") << QByteArray("open file:///a.mp3 file:///b.mp3\n") << true
                                  << QStringList{"file:///a.mp3", "file:///b.mp3"} << QStringList{};
        // The empty piece between two spaces is skipped, neither a URI nor an error.
        QTest::newRow("two spaces") << QByteArray("open  file:///a.mp3\n") << true << QStringList{"file:///a.mp3"}
                                    << QStringList{};
        // Control and non-ASCII bytes are refused one URI at a time, and the errors show them
        // percent-encoded: \x01 as %01, the bytes c3 a9 as %C3%A9. The line still counts as
        // understood.
        QTest::newRow("a bad one among good ones")
            << QByteArray("open file:///a.mp3 file:///\x01x.mp3 file:///b\xc3\xa9.mp3 file:///c.mp3\n") << true
            << QStringList{"file:///a.mp3", "file:///c.mp3"} << QStringList{"file:///%01x.mp3", "file:///b%C3%A9.mp3"};
        // A known word without files is understood but reports an error, unlike the unknown words
        // below.
        QTest::newRow("open nothing") << QByteArray("open\n") << true << QStringList{} << QStringList{"names no file"};
        QTest::newRow("unknown word") << QByteArray("play file:///a.mp3\n") << false << QStringList{}
                                      << QStringList{"neither \"raise\" nor \"open\""};
        QTest::newRow("raise with more") << QByteArray("raise now\n") << false << QStringList{}
                                         << QStringList{"neither \"raise\" nor \"open\""};
        // Without its newline a line may have been cut short, so even a well-formed URI in it is
        // not used.
        QTest::newRow("no end of line") << QByteArray("open file:///a.mp3") << false << QStringList{}
                                        << QStringList{"does not end its line"};
        QTest::newRow("too long") << QByteArray("open file:///" + QByteArray(HandOverMessage::maxLength, 'a') + "\n")
                                  << false << QStringList{} << QStringList{"longer than"};
    }

    void handOverParsing()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, errors);
        const HandOverMessage::Parsed parsed = HandOverMessage::parse(line);
        QTEST(parsed.understood, "understood");
        QTEST(parsed.uris, "uris");
        QCOMPARE(parsed.errors.size(), errors.size());
        for (qsizetype i = 0; i < errors.size(); ++i)
            QVERIFY2(parsed.errors.at(i).contains(errors.at(i)), qPrintable(parsed.errors.at(i)));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not a header.
LUMETRA_TEST_MAIN_WITH(TestOpenRequest, QCoreApplication)
#include "tst_openrequest.moc"
