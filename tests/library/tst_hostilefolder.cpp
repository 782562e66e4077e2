#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "support/AudioFixtures.h"
#include "support/TagWriter.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QStringList titlesOf(const SongList &songs)
{
    QStringList titles;
    for (const auto &song : songs)
        titles.append(song->trackName);
    titles.sort();
    return titles;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}

// A build over a folder that holds everything a disk can hold besides music: it finishes, opens
// nothing it must not, and finds every real song beside the rest.
class TestHostileFolder : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    QTemporaryDir folder;
    // Made and removed with its raw bytes: a QString path cannot name it.
    const QByteArray badName = QFile::encodeName(folder.path()) + "/bad\xff\xfe.mp3";

    QString file(const QString &name) const { return folder.filePath(name); }

    // A tagged song named `title` at `path`.
    bool makeSong(const QString &path, const QString &title)
    {
        if (!AudioFixtures::makeTone(path, 0.3))
            return false;
        TagWriter::Tags tags;
        tags.title = title;
        return TagWriter::write(path, tags);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(makeSong(file(QStringLiteral("good.mp3")), QStringLiteral("Good")));

        // Empty, truncated and random files under every main extension.
        for (const char *extension : {"mp3", "flac", "m4a", "ogg"}) {
            const QString suffix = QString::fromLatin1(extension);
            const QString whole = file(QStringLiteral("whole.") + suffix);
            QVERIFY(AudioFixtures::makeTone(whole, 0.3));
            QFile tone(whole);
            QVERIFY(tone.open(QIODevice::ReadOnly));
            QVERIFY(writeBytes(file(QStringLiteral("truncated.") + suffix), tone.read(300)));
            tone.close();
            QVERIFY(QFile::remove(whole));
            QVERIFY(writeBytes(file(QStringLiteral("empty.") + suffix), {}));
            QByteArray noise(64 * 1024, Qt::Uninitialized);
            QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
            QVERIFY(writeBytes(file(QStringLiteral("noise.") + suffix), noise));
        }
        // 4 GiB of holes: reading its tags scans the whole of it.
        QFile huge(file(QStringLiteral("huge.mp3")));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(4) << 30));
        huge.close();
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.mp3")));
        QCOMPARE(::mkfifo(QFile::encodeName(file(QStringLiteral("pipe.mp3"))).constData(), 0600), 0);
        QVERIFY(writeBytes(file(QStringLiteral("locked.mp3")), QByteArray(4096, 'x')));
        QVERIFY(QFile::setPermissions(file(QStringLiteral("locked.mp3")), {}));
        QVERIFY(QFile::link(file(QStringLiteral("loop-b")), file(QStringLiteral("loop-a"))));
        QVERIFY(QFile::link(file(QStringLiteral("loop-a")), file(QStringLiteral("loop-b"))));
        QVERIFY(QFile::link(folder.path(), file(QStringLiteral("self"))));
        // A name that is not UTF-8, made with the raw bytes.
        const int badFile = ::open(badName.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(badFile >= 0);
        QCOMPARE(::write(badFile, "not audio", 9), 9);
        ::close(badFile);

        QString deep = folder.path();
        for (int level = 0; level < 200; ++level)
            deep += QStringLiteral("/d");
        QVERIFY(QDir().mkpath(deep));
        QVERIFY(makeSong(deep + QStringLiteral("/deep.mp3"), QStringLiteral("Deep")));
    }

    void cleanupTestCase()
    {
        ::unlink(badName.constData());
        QFile::setPermissions(file(QStringLiteral("locked.mp3")), QFile::ReadOwner | QFile::WriteOwner);
    }

    void buildFinishesWithEverySong()
    {
        LibraryParts parts;
        parts.timing = TestHolders::fastLibraryTiming();
        LibraryProvider library(preferences, std::move(parts));
        QTRY_VERIFY(library.libraryLoaded());
        library.setFolderPaths({folder.path()});
        auto building = library.createLibrary(false);
        QVERIFY(library.isScanning());
        QTRY_VERIFY_WITH_TIMEOUT(!library.isScanning(), 60000); // a pipe opened for reading never returns
        QCoro::waitFor(std::move(building));

        const QStringList titles = titlesOf(library.allSongList());
        QVERIFY2(titles.contains(QStringLiteral("Good")), qPrintable(titles.join(u',')));
        QVERIFY2(titles.contains(QStringLiteral("Deep")), qPrintable(titles.join(u',')));
        // Neither the folder, the pipe nor an empty file is a song; unreadable ones are named after
        // their files.
        for (const char *never : {"folder", "pipe", "empty"})
            QVERIFY2(!titles.contains(QString::fromLatin1(never)), never);
        for (const char *named : {"truncated", "noise", "huge"})
            QVERIFY2(titles.contains(QString::fromLatin1(named)), named);
        library.dispose();
    }
};

LUMETRA_TEST_MAIN_WITH(TestHostileFolder, QCoreApplication)
#include "tst_hostilefolder.moc"
