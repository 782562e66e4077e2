/*
 * Reads a legacy JSON library through one shared LibraryProvider and checks what reaches its
 * lists. A file in the documents folder is copied to the application support folder, and a copy
 * already there can be read alone. The tests share the provider and both folders, so each one's
 * leftovers are cleared before the next.
 */
#include "core/AppPaths.h"
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "support/TestEnvironment.h"

#include <QCoroTask>
#include <QFile>
#include <QtTest>

namespace {
void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}


// The first song has no platform and the second names one, so a single read covers both the
// default and the stored value.
const QByteArray kLibrary = R"({"allSongList":[{"trackName":"One","path":"/m/1.mp3"},
    {"trackName":"Two","path":"/m/2.mp3","platform":"windows"}],
  "artistList":[{"name":"A"}],"genres":["Rock"],
  "albums":[{"albumName":"X","artistNames":"A"}]})";
}

// Reading the legacy library file.
class TestLegacyLibrary : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    LibraryProvider *library = nullptr;

    // Runs the event loop until the read is done, so the tests can check its result in plain
    // sequence.
    bool readLegacy() { return QCoro::waitFor(library->readLibraryFile()); }

private Q_SLOTS:
    // The library's own start-up load reads the legacy file too: let it finish on a clean home first.
    void initTestCase()
    {
        library = new LibraryProvider(preferences, {}, this);
        QTRY_VERIFY(library->libraryLoaded());
    }

    // Runs after every test and data row. Without it a song from one read would be counted in the
    // next, and a file left behind would break the case without a file.
    void cleanup()
    {
        library->lists().replaceSongs({});
        QFile::remove(AppPaths::applicationSupport() + QStringLiteral("/localLibrary.json"));
        QFile::remove(AppPaths::documents() + QStringLiteral("/localLibrary.json"));
    }

    void noFileGivesFalse() { QVERIFY(!readLegacy()); }

    void copiesFromDocumentsThenReadsTheCopy()
    {
        const QString documentsCopy = AppPaths::documents() + QStringLiteral("/localLibrary.json");
        const QString supportCopy = AppPaths::applicationSupport() + QStringLiteral("/localLibrary.json");
        writeFile(documentsCopy, kLibrary);

        QVERIFY(readLegacy());
        QVERIFY(QFile::exists(supportCopy));
        // The documents file is copied, not moved: both exist after the read.
        QVERIFY(QFile::exists(documentsCopy));
        QCOMPARE(library->allSongList().size(), size_t(2));
        // The platform missing from the first song is filled in as linux.
        QCOMPARE(library->allSongList()[0]->platform, QStringLiteral("linux"));
        QCOMPARE(library->allSongList()[1]->platform, QStringLiteral("windows"));
        QCOMPARE(library->genres(), QStringList{QStringLiteral("Rock")});
        QCOMPARE(library->albums().size(), size_t(1));
        QCOMPARE(library->artistList().size(), size_t(1));

        // Later reads use the copy, even once the documents file is gone.
        QFile::remove(documentsCopy);
        // Empties the lists and removes the support copy as well, so the second read can succeed
        // only from the file written next.
        cleanup();
        writeFile(supportCopy, kLibrary);
        QVERIFY(readLegacy());
    }

    void malformedFileGivesFalseAndKeepsWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("songsKept");
        QTest::newRow("not JSON") << QByteArray("{") << 0;
        QTest::newRow("not an object") << QByteArray("[]") << 0;
        QTest::newRow("songs missing") << QByteArray(R"({"artistList":[],"genres":[],"albums":[]})") << 0;
        // Songs are read before artists, so the one good song stays in the list although the
        // artist without a name makes the read fail.
        QTest::newRow("bad artist after songs")
            << QByteArray(R"({"allSongList":[{"trackName":"t","path":"p"}],"artistList":[{}],"genres":[],"albums":[]})") << 1;
    }
    void malformedFileGivesFalseAndKeepsWhatWasRead()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, songsKept);
        writeFile(AppPaths::applicationSupport() + QStringLiteral("/localLibrary.json"), contents);
        // Has to come before the read. The test also fails if the expected warning never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ERROR \\(readLibraryFile\\): ")));
        QVERIFY(!readLegacy());
        QCOMPARE(int(library->allSongList().size()), songsKept);
    }
};

LUMETRA_TEST_MAIN_WITH(TestLegacyLibrary, QCoreApplication)
#include "tst_legacylibrary.moc"
