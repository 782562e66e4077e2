/*
 * Writes real audio files in many formats, reads them back with TagLibMetadataReader and compares
 * the values. makeTagged gives the one-second tone, its texts and its two covers, and the data
 * tables say what each format can return of them. The other tests cover files without tags, files
 * that must be refused and files cut in half. Texts that a file lacks come back as empty
 * optionals, while a file that cannot be read raises TagReadError.
 */
#include "library/MetadataReader.h"
#include "support/AudioFixtures.h"
#include "support/TagWriter.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The TagLib reader over real files of every supported kind, tagged the way other taggers do.
class TestMetadataReader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The two covers differ in their bytes, so a result shows which picture the reader took.
    const QByteArray m_backCover = QByteArrayLiteral("back-cover-bytes");
    const QByteArray m_frontCover = QByteArrayLiteral("front-cover-bytes");
    TagLibMetadataReader m_reader;

    // Returns an empty path when the tone or its tags cannot be written. QVERIFY cannot stand
    // here, as it returns without a value, so the callers check the path.
    QString makeTagged(const QString &name, const QStringList &artists = {QStringLiteral("A"), QStringLiteral("B")})
    {
        const QString path = m_dir.filePath(name);
        if (!AudioFixtures::makeTone(path, 1.0))
            return {};
        TagWriter::Tags tags;
        tags.title = QStringLiteral("Title");
        tags.artists = artists;
        tags.album = QStringLiteral("Album");
        tags.albumArtist = QStringLiteral("Album Artist");
        tags.genre = QStringLiteral("(17)");
        // The front cover comes second, so a reader that simply took the first picture would
        // return the wrong one.
        tags.pictures = {{m_backCover, false}, {m_frontCover, true}};
        return TagWriter::write(path, tags) ? path : QString();
    }

private Q_SLOTS:
    void readsEveryFormat_data()
    {
        const QStringList two{QStringLiteral("A"), QStringLiteral("B")};
        // ID3v2 readers turn genre numbers into names themselves; the other formats keep the text.
        const QString id3Genre = QStringLiteral("Rock");
        const QString text = QStringLiteral("(17)");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("artists");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<bool>("hasDuration");
        QTest::addColumn<bool>("picturesHaveTypes");
        QTest::newRow("mp3") << "tone.mp3" << two << id3Genre << true << true;
        QTest::newRow("MP3 upper case") << "TONE.MP3" << two << id3Genre << true << true;
        QTest::newRow("ogg") << "tone.ogg" << two << text << true << true;
        QTest::newRow("oga") << "tone.oga" << two << text << true << true;
        QTest::newRow("ogx") << "tone.ogx" << two << text << true << true;
        QTest::newRow("opus") << "tone.opus" << two << text << true << true;
        QTest::newRow("Opus mixed case") << "tone.OpUs" << two << text << true << true;
        QTest::newRow("flac") << "tone.flac" << two << text << true << true;
        QTest::newRow("m4a (covr has no picture types)") << "tone.m4a" << two << text << true << false;
        QTest::newRow("aac (ADTS tells no length)") << "tone.aac" << two << id3Genre << false << true;
        QTest::newRow("wav") << "tone.wav" << two << id3Genre << true << true;
        QTest::newRow("aiff") << "tone.aiff" << two << id3Genre << true << true;
        // ASF keeps one author text.
        QTest::newRow("wma") << "tone.wma" << QStringList{QStringLiteral("A")} << text << true << true;
    }
    void readsEveryFormat()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, artists);
        QFETCH(QString, genre);
        QFETCH(bool, hasDuration);
        QFETCH(bool, picturesHaveTypes);
        const QString path = makeTagged(fileName, artists);
        QVERIFY(!path.isEmpty());

        const MediaTags tags = m_reader.read(path);
        // value_or turns a missing tag into an empty text, which fails the comparison instead of
        // reading an empty optional.
        QCOMPARE(tags.title.value_or(QString()), QStringLiteral("Title"));
        QCOMPARE(tags.artists.value_or(QStringList()), artists);
        QCOMPARE(tags.album.value_or(QString()), QStringLiteral("Album"));
        QCOMPARE(tags.albumArtist.value_or(QString()), QStringLiteral("Album Artist"));
        QCOMPARE(tags.genre.value_or(QString()), genre);
        QCOMPARE(tags.durationMs.has_value(), hasDuration);
        // The tone lasts 1.0 s and encoders may pad it: 1044 ms passes, 1101 ms does not. The line
        // above has made sure that the value is there.
        if (hasDuration)
            QVERIFY2(qAbs(*tags.durationMs - 1000) <= 100, qPrintable(QString::number(*tags.durationMs)));
        // Without picture types nothing marks the front cover, and the first one written, the back
        // cover, is expected.
        QCOMPARE(tags.picture, picturesHaveTypes ? m_frontCover : m_backCover);
    }

    void untaggedFileHasNoValues()
    {
        const QString path = m_dir.filePath(QStringLiteral("plain.flac"));
        QVERIFY(AudioFixtures::makeTone(path, 1.0));
        const MediaTags tags = m_reader.read(path);
        QVERIFY(!tags.title && !tags.artists && !tags.album && !tags.albumArtist && !tags.genre);
        QVERIFY(tags.picture.isEmpty());
        // The length comes from the audio and not from the tags, so it is there all the same.
        QVERIFY(tags.durationMs);
    }

    void unreadableFilesThrow_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("zero bytes") << "empty.mp3" << QByteArray();
        // 26 bytes repeated 50 times give 1300 bytes of text: the name's ending alone must not
        // make a file pass as audio.
        QTest::newRow("text named flac") << "notes.flac" << QByteArray("just some text, not audio\n").repeated(50);
        QTest::newRow("text named m4a") << "notes.m4a" << QByteArray("just some text, not audio\n").repeated(50);
        QTest::newRow("missing") << "missing.ogg" << QByteArray("-");
    }
    void unreadableFilesThrow()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        const QString path = m_dir.filePath(fileName);
        // "-" stands for a file that is not made at all, as empty contents already mean a file of
        // zero bytes.
        if (contents != "-") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        QVERIFY_THROWS_EXCEPTION(TagReadError, m_reader.read(path));
    }

    // A file cut short keeps the tags at its start; whatever the rest holds, nothing crashes.
    void truncatedFilesKeepLeadingTags_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("tagsAtStart");
        for (const char *name : {"cut.mp3", "cut.flac", "cut.ogg", "cut.opus", "cut.m4a", "cut.wma"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        QTest::newRow("cut.wav (tags at the end)") << "cut.wav" << false;
    }
    void truncatedFilesKeepLeadingTags()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, tagsAtStart);
        const QString path = makeTagged(fileName);
        QVERIFY(!path.isEmpty());
        QFile file(path);
        // Halving cuts off whatever lies in the second half, the tags of the wav among it, so
        // there the title must be absent.
        QVERIFY(file.resize(file.size() / 2));
        // Only TagReadError is accepted as a refusal; another exception would leave the test
        // function.
        try {
            const MediaTags tags = m_reader.read(path);
            QCOMPARE(tags.title.has_value(), tagsAtStart);
        } catch (const TagReadError &) {
            // Refusing the file is as good as reading its tags.
        }
    }
};

LUMETRA_TEST_MAIN_WITH(TestMetadataReader, QCoreApplication)
#include "tst_metadatareader.moc"
