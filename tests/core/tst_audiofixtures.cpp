#include "core/SerialWorker.h"
#include "support/AudioFixtures.h"
#include "support/TestEnvironment.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// The fixture maker itself: every supported format comes out as a non-empty file, and a command
// that fails says so.
class TestAudioFixtures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A thread that makes fixtures must keep its locks in ThreadSanitizer's view, or every later
    // hand-off from it to a worker reads as a race and fails the sanitizer runs. First: once the
    // view is lost, threads started later are not seen at all.
    void leavesTheCallersLocksInView()
    {
        SerialWorker worker;
        QTemporaryDir dir;
        QVERIFY(AudioFixtures::makeTone(dir.filePath(QStringLiteral("tone.wav")), 0.1));
        int handedOver = 7;
        QCOMPARE(worker.run([&handedOver] { return handedOver; }).result(), 7);
    }

    void makesEveryFormat_data()
    {
        QTest::addColumn<QString>("extension");
        for (const char *extension : {"mp3", "ogg", "opus", "flac", "m4a", "aac", "wav", "aiff", "wma"})
            QTest::newRow(extension) << QString::fromLatin1(extension);
    }
    void makesEveryFormat()
    {
        QFETCH(QString, extension);
        QTemporaryDir dir;
        // The extension is the one thing that differs between rows, so it alone tells makeTone()
        // which format to write.
        const QString path = dir.filePath(QStringLiteral("tone.") + extension);
        QVERIFY(AudioFixtures::makeTone(path, 0.5));
        QVERIFY(QFileInfo(path).size() > 0);
    }

    void reportsAFailedCommand()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ffmpeg failed for /nowhere/tone.mp3 .+")));
        QVERIFY(!AudioFixtures::makeTone(QStringLiteral("/nowhere/tone.mp3"), 0.5));
    }
};

LUMETRA_TEST_MAIN_WITH(TestAudioFixtures, QCoreApplication)
#include "tst_audiofixtures.moc"
