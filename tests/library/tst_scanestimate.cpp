/*
 * Checks the estimate of how long a library build will take, from the text functions to the walk
 * that counts files. The walks go through one LibraryProvider, made in initTestCase and shared,
 * and take a cancel token and a progress callback. The cached estimate needs no walk: it is formed
 * from the counts, folder text and rate stored in Preferences.
 */
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "library/ScanEstimate.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ScanEstimateRules;

namespace {
// A failed QVERIFY here marks the test as failed but returns only from this helper, so the caller
// goes on.
void writeFile(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}
}

// The scan estimate: its texts, the walk and the counts recorded by the last build.
class TestScanEstimate : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

    LibraryProvider *library = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        library = new LibraryProvider(preferences, {}, this);
        QTRY_VERIFY(library->libraryLoaded());
    }

    void formatsEstimate_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("isFallback");
        QTest::addColumn<QString>("text");
        // Seconds are rounded before the limits apply: 9.4 becomes 9, below 10, while 59.5 becomes
        // 60, a full minute.
        QTest::newRow("9.4 s") << 9.4 << false << "Estimated build time: under 10 seconds.";
        QTest::newRow("9.5 s rounds up") << 9.5 << false << "Estimated build time: about 10 seconds.";
        QTest::newRow("59.4 s") << 59.4 << false << "Estimated build time: about 59 seconds.";
        QTest::newRow("59.5 s is a minute") << 59.5 << false << "Estimated build time: about 1 minutes.";
        QTest::newRow("75 s") << 75.0 << false << "Estimated build time: about 1 minutes.";
        // Two roundings show here: 89.5 becomes 90 s, and 90 / 60 = 1.5 becomes 2. Dividing first
        // would give 1.49 and so 1 minute.
        QTest::newRow("89.5 s") << 89.5 << false << "Estimated build time: about 2 minutes.";
        QTest::newRow("fallback") << 4.0 << true << "Estimated build time: under 10 seconds. (initial estimate)";
        QTest::newRow("fallback minutes") << 150.0 << true
                                          << "Estimated build time: about 3 minutes. (initial estimate)";
    }
    void formatsEstimate()
    {
        QFETCH(double, seconds);
        QFETCH(bool, isFallback);
        QFETCH(QString, text);
        QCOMPARE(_formatEstimate(seconds, isFallback), text);
    }

    void dialogText_data()
    {
        using Estimate = std::optional<ScanEstimate>;
        using Progress = std::optional<ScanEstimateProgress>;
        QTest::addColumn<bool>("running");
        QTest::addColumn<Estimate>("estimate");
        QTest::addColumn<Progress>("progress");
        QTest::addColumn<std::optional<double>>("msPerFile");
        QTest::addColumn<QString>("text");
        // Each value must have its column's exact type, so a missing rate is a typed empty
        // optional, not a bare nullopt.
        const std::optional<double> noRate;
        QTest::newRow("no progress yet") << true << Estimate() << Progress() << noRate
                                         << "Estimated build time: calculating...";
        // Without a measured rate the rows fit 4 ms for each supported file: 1000 files make 4 s
        // here, and 10000 make the 40 s of the last row.
        QTest::newRow("progress, fresh install")
            << true << Estimate() << Progress(ScanEstimateProgress{5000, 1000, 3}) << noRate
            << "Estimated build time: under 10 seconds. (initial estimate)";
        // 3000 supported files at 25 ms make 75 s, so 1 minute; the 5000 files in total would make
        // 125 s and 2 minutes.
        QTest::newRow("progress, measured rate")
            << true << Estimate() << Progress(ScanEstimateProgress{5000, 3000, 3}) << std::optional<double>(25)
            << "Estimated build time: about 1 minutes.";
        // The finished estimate brings its own 0.0 seconds, so the text carries no remark about an
        // initial estimate although no rate is known.
        QTest::newRow("nothing supported, fresh install")
            << false << Estimate(ScanEstimate{7, 0, 1, 0.0, false}) << Progress() << noRate
            << "Estimated build time: under 10 seconds.";
        QTest::newRow("finished, fresh install")
            << false << Estimate(ScanEstimate{10000, 10000, 9, std::nullopt, false}) << Progress() << noRate
            << "Estimated build time: about 40 seconds. (initial estimate)";
    }
    void dialogText()
    {
        QFETCH(bool, running);
        QFETCH(std::optional<ScanEstimate>, estimate);
        QFETCH(std::optional<ScanEstimateProgress>, progress);
        QFETCH(std::optional<double>, msPerFile);
        QFETCH(QString, text);
        QCOMPARE(_estimateText(running, estimate, progress, msPerFile), text);
    }

    void foldersetTextIgnoresOrderCaseAndBlanks()
    {
        // Blanks must go before the sorting: " /b/Music " would otherwise come before "/A", as a
        // space sorts before a slash.
        QCOMPARE(_hashFolderPaths({QStringLiteral(" /b/Music "), QStringLiteral("/A")}),
                 QStringLiteral("/a|/b/music"));
        QCOMPARE(_hashFolderPaths({QStringLiteral("/a"), QStringLiteral("/B/music")}),
                 _hashFolderPaths({QStringLiteral(" /B/Music"), QStringLiteral("/A ")}));
    }

    void walkCountsAndReportsEvery50Entries()
    {
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("sub/deeper"));
        for (int i = 0; i < 60; ++i)
            writeFile(root.filePath(QStringLiteral("sub/t%1.Mp3").arg(i)), 3);
        for (int i = 0; i < 40; ++i)
            writeFile(root.filePath(QStringLiteral("sub/deeper/n%1.txt").arg(i)), 3);
        writeFile(root.filePath(QStringLiteral("empty.mp3")), 0);
        writeFile(root.filePath(QStringLiteral("tone.aif")), 5);
        writeFile(root.filePath(QStringLiteral("tone.FLAC")), 5);
        writeFile(root.filePath(QStringLiteral(".mp3")), 5);
        QVERIFY(QFile::link(root.filePath(QStringLiteral("tone.FLAC")), root.filePath(QStringLiteral("link.flac"))));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("sub")), root.filePath(QStringLiteral("linkedFolder"))));

        QList<ScanEstimateProgress> reports;
        auto token = std::make_shared<ScanEstimateCancelToken>();
        // A missing folder adds nothing; the one listed twice is walked twice.
        const ScanEstimate estimate = QCoro::waitFor(library->estimateScanForFolders(
            {root.path(), QStringLiteral("/no/such/folder"), root.filePath(QStringLiteral("sub/deeper"))}, token,
            [&reports](const ScanEstimateProgress &progress) { reports.append(progress); }));

        // 100 + 4 files and 2 links at the root, 40 files again from the second listing.
        QCOMPARE(estimate.totalFiles, 146);
        // The 60 Mp3 files under sub and tone.FLAC count, whatever their case. The empty file, the
        // .aif, the bare .mp3 and the link to a file do not, and the linked folder is not entered.
        QCOMPARE(estimate.supportedFiles, 61);
        QCOMPARE(estimate.folderCount, 2);
        QVERIFY(!estimate.cancelled);
        // 146 / 50 is 2, for the reports at 50 and 100 entries; the one more is the closing report
        // with the final counts.
        QCOMPARE(reports.size(), 146 / 50 + 1);
        for (int i = 0; i + 1 < reports.size(); ++i)
            QCOMPARE(reports[i].totalFiles, 50 * (i + 1));
        QCOMPARE(reports.last().supportedFiles, 61);
    }

    void cancelledWalkStops()
    {
        QTemporaryDir root;
        writeFile(root.filePath(QStringLiteral("a.mp3")), 3);
        auto token = std::make_shared<ScanEstimateCancelToken>();
        token->cancelled = true;
        const ScanEstimate estimate = QCoro::waitFor(
            library->estimateScanForFolders({root.path()}, token, [](const ScanEstimateProgress &) {}));
        // The folder does hold a file, so the 0 below comes from the token, which was set before
        // the walk began.
        QVERIFY(estimate.cancelled);
        QCOMPARE(estimate.totalFiles, 0);
    }

    void cachedEstimateNeedsTheSameFolderSet()
    {
        const QStringList folders{QStringLiteral("/Music"), QStringLiteral("/More")};
        QVERIFY(!library->getCachedEstimateIfAvailable(folders));

        preferences.setLastScanFileCount(3000);
        preferences.setLastScanFolderCount(12);
        preferences.setLastScanFolderHash(_hashFolderPaths(folders));
        preferences.setScanMsPerFile(25);
        const auto cached = library->getCachedEstimateIfAvailable({QStringLiteral("/more "), QStringLiteral("/music")});
        QVERIFY(cached);
        // The one stored file count serves as both the total and the supported files, and 3000
        // files at 25 ms give the 75 s below.
        QCOMPARE(cached->totalFiles, 3000);
        QCOMPARE(cached->supportedFiles, 3000);
        QCOMPARE(cached->folderCount, 12);
        QCOMPARE(cached->estimatedSeconds, 75.0);
        QVERIFY(!library->getCachedEstimateIfAvailable({QStringLiteral("/Music")}));
    }

    void rateIsSmoothed()
    {
        QCOMPARE(smoothedRate(std::nullopt, 20.0), 20.0);
        // 0.7 * 10 + 0.3 * 20 = 13: the old rate weighs more, so one odd build moves it little.
        // With no old rate the new one is taken whole.
        QCOMPARE(smoothedRate(10.0, 20.0), 13.0);
    }
};

LUMETRA_TEST_MAIN_WITH(TestScanEstimate, QCoreApplication)
#include "tst_scanestimate.moc"
