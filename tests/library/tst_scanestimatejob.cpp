#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "library/ScanEstimateJob.h"
#include "support/PreferenceFixtures.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

namespace {
// `supported` music files and `others` text files at the top of `root`, and one empty sub-folder.
void fillFolder(const QTemporaryDir &root, int supported, int others)
{
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("sub")));
    for (int i = 0; i < supported + others; ++i) {
        QFile file(root.filePath(i < supported ? QStringLiteral("t%1.mp3").arg(i) : QStringLiteral("n%1.txt").arg(i)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("abc");
    }
}

// Lets a walk that nothing waits for end: its worker, then what it queued for this thread.
void settleWalks()
{
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(100);
}

enum class ConfirmAt { Cached, AfterWalk, FirstProgress, BeforeProgress };
}

Q_DECLARE_METATYPE(ConfirmAt)

// The job behind the "Scan Summary" dialog: cached counts, the walk as it goes, the answers of its
// buttons and its end while a walk runs.
class TestScanEstimateJob : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    LibraryProvider *library = nullptr;
    QTemporaryDir music;
    QTemporaryDir onlyMusic;

private Q_SLOTS:
    void initTestCase()
    {
        library = new LibraryProvider(preferences, {}, this);
        QTRY_VERIFY(library->libraryLoaded()); // the library's own start-up load settles first
        fillFolder(music, 120, 30);
        fillFolder(onlyMusic, 120, 0);
    }

    void init()
    {
        PreferenceFixtures::clear(preferences);
        QCoro::waitFor(library->createLibrary(false)); // its end forgets the count a dialog announced
    }

    void cleanupTestCase()
    {
        // Written now: the store would write what is pending when it is destroyed, after the
        // test's home is gone, and leave a folder behind.
        preferences.sync();
    }

    void cachedCountsShowAtOnce()
    {
        const QStringList folders{music.path()};
        preferences.setLastScanFileCount(3000);
        preferences.setLastScanFolderCount(12);
        preferences.setLastScanFolderHash(ScanEstimateRules::_hashFolderPaths(folders));
        preferences.setScanMsPerFile(25);
        ScanEstimateJob job;
        job.setLibrary(library);
        job.setFolders(folders);
        QSignalSpy changed(&job, &ScanEstimateJob::changed);

        job.start();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!job.running());
        QCOMPARE(job.scanningLine(), QString());
        QCOMPARE(job.folderCountValue(), QStringLiteral("12"));
        QCOMPARE(job.totalFilesValue(), QStringLiteral("3000"));
        QCOMPARE(job.supportedFilesValue(), QStringLiteral("3000"));
        QCOMPARE(job.estimateText(), QStringLiteral("Estimated build time: about 1 minutes."));
    }

    void walkShowsProgressThenTheEstimate()
    {
        ScanEstimateJob job;
        job.setLibrary(library);
        job.setFolders({music.path()});
        QStringList lines;
        connect(&job, &ScanEstimateJob::changed, this, [&] { lines.append(job.scanningLine()); });

        job.start();
        QVERIFY(job.running());
        QCOMPARE(job.folderCountValue(), QStringLiteral("..."));
        QCOMPARE(job.estimateText(), QStringLiteral("Estimated build time: calculating..."));
        QTRY_VERIFY(!job.running());

        // A report every 50 entries, the final one, then the finished estimate.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("Scanning... 50 files, ")));
        QCOMPARE(lines.at(3), QStringLiteral("Scanning... 150 files, 1 folders"));
        QCOMPARE(lines.at(4), QString());
        QCOMPARE(job.folderCountValue(), QStringLiteral("1"));
        QCOMPARE(job.totalFilesValue(), QStringLiteral("150"));
        QCOMPARE(job.supportedFilesValue(), QStringLiteral("120"));
        QCOMPARE(job.progress(), std::nullopt);
        QCOMPARE(job.estimateText(), QStringLiteral("Estimated build time: under 10 seconds. (initial estimate)"));
    }

    void confirmAnnouncesTheCountsKnownThen_data()
    {
        QTest::addColumn<ConfirmAt>("at");
        QTest::addColumn<std::optional<qint64>>("announced");
        QTest::newRow("cached estimate") << ConfirmAt::Cached << std::optional<qint64>(3000);
        QTest::newRow("after the walk") << ConfirmAt::AfterWalk << std::optional<qint64>(120);
        QTest::newRow("at the first progress") << ConfirmAt::FirstProgress << std::optional<qint64>(50);
        QTest::newRow("before any progress") << ConfirmAt::BeforeProgress << std::optional<qint64>();
    }
    void confirmAnnouncesTheCountsKnownThen()
    {
        QFETCH(ConfirmAt, at);
        QFETCH(std::optional<qint64>, announced);
        if (at == ConfirmAt::Cached) {
            preferences.setLastScanFileCount(3000);
            preferences.setLastScanFolderCount(12);
            preferences.setLastScanFolderHash(ScanEstimateRules::_hashFolderPaths({onlyMusic.path()}));
        }
        ScanEstimateJob job;
        job.setLibrary(library);
        job.setFolders({onlyMusic.path()});
        bool answer = false;
        if (at == ConfirmAt::FirstProgress)
            connect(&job, &ScanEstimateJob::changed, this, [&] {
                if (job.progress() && !answer)
                    answer = job.confirm();
            });
        QSignalSpy libraryChanged(library, &LibraryProvider::buildProgressChanged);
        QSignalSpy jobChanged(&job, &ScanEstimateJob::changed);

        job.start();
        if (at == ConfirmAt::AfterWalk)
            QTRY_VERIFY(!job.running());
        if (at == ConfirmAt::FirstProgress)
            QTRY_VERIFY(answer);
        else
            answer = job.confirm();
        const int changesAtAnswer = int(jobChanged.count());
        settleWalks();

        QVERIFY(answer);
        QCOMPARE(library->expectedFiles(), announced);
        QCOMPARE(libraryChanged.count(), announced ? 1 : 0);
        // The dialog is closed: nothing more of the walk shows.
        QCOMPARE(jobChanged.count(), changesAtAnswer);
    }

    void cancelStopsShowingTheWalk()
    {
        ScanEstimateJob job;
        job.setLibrary(library);
        job.setFolders({music.path()});
        QSignalSpy changed(&job, &ScanEstimateJob::changed);
        job.start();
        QVERIFY(!job.cancel());
        settleWalks();
        QCOMPARE(changed.count(), 0);
        QVERIFY(job.running());
        QCOMPARE(library->expectedFiles(), std::nullopt);
    }

    void startNeedsALibrary()
    {
        ScanEstimateJob job;
        job.setFolders({music.path()});
        QTest::ignoreMessage(QtWarningMsg, "ScanEstimateJob: start() needs a library");
        job.start();
        QVERIFY(job.running());
        QCOMPARE(job.estimateText(), QStringLiteral("Estimated build time: calculating..."));
    }

    // The dialog may close, and its job go, while the walk still reports.
    void destroyedMidWalk()
    {
        QTemporaryDir big;
        fillFolder(big, 2000, 2000);
        auto *job = new ScanEstimateJob;
        job->setLibrary(library);
        job->setFolders({big.path(), big.path()});
        QPointer<ScanEstimateJob> alive(job);
        connect(job, &ScanEstimateJob::changed, job, &QObject::deleteLater);

        job->start();
        QTRY_VERIFY(alive.isNull());
        settleWalks();
        QCOMPARE(library->expectedFiles(), std::nullopt);
    }
};

LUMETRA_TEST_MAIN_WITH(TestScanEstimateJob, QCoreApplication)
#include "tst_scanestimatejob.moc"
