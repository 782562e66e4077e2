#include "app/HolderStress.h"
#include "playlists/PlaylistProvider.h"
#include "support/HolderStressLaunch.h"
#include "support/TestEnvironment.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// The real app acting at random on its holders while its songs play from its audio server, then
// quitting by itself. The long run under the sanitizers is bench/holder-stress.sh.
class TestHolderStress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsCleanlyWithEveryFileReadable()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        HolderStressLaunch::Options options;
        options.length = std::chrono::seconds(18);
        options.seed = QRandomGenerator::global()->generate();
        options.workFolder = work.path();
        const HolderStressLaunch::Report report = HolderStressLaunch::run(options);
        const QString context = report.context(options.seed);
        QVERIFY2(report.quitByItself, qPrintable(context));
        QVERIFY2(report.exitedNormally && report.exitCode == 0 && report.sanitizerReports == 0, qPrintable(context));

        QVERIFY2(report.doneActions, qPrintable(context));
        QStringList counts;
        qint64 actionLines = 0;
        for (auto it = report.actions.cbegin(); it != report.actions.cend(); ++it) {
            counts.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
            actionLines += it.value();
        }
        counts.sort();
        qInfo().noquote() << QStringLiteral("seed %1: %2 actions (%3), %4 starts heard, %5 ranges served, %6 files read")
                                 .arg(options.seed).arg(*report.doneActions).arg(counts.join(QStringLiteral(", ")))
                                 .arg(report.startsHeard).arg(report.rangesServed).arg(report.files.filesRead);
        for (const QString &action : HolderStress::actionNames())
            QVERIFY2(report.actions.value(action) > 0, qPrintable(action + u'\n' + context));
        QCOMPARE(actionLines, *report.doneActions);
        // The page fetched from the audio server, and with a sound server it played too.
        QVERIFY2(report.rangesServed > 0, qPrintable(context));
        if (report.withSound)
            QVERIFY2(report.startsHeard > 0, qPrintable(context));
        else
            qWarning() << "No sound server: the page played to no output";

        const SavedFiles &files = report.files;
        QVERIFY2(files.unreadable.isEmpty(), qPrintable(files.unreadable.join(u'\n') + u'\n' + context));
        // playlists.json, Lumetra.conf, library.db, the metadata cache and both artwork caches.
        QVERIFY2(files.filesRead == 6, qPrintable(QString::number(files.filesRead)));
        // Every playlist made and not removed reached the file, beside exactly one favourites list.
        QSet<QString> stored;
        int favorites = 0;
        for (const PlaylistPtr &playlist : files.playlists) {
            if (playlist->name == PlaylistProvider::favoritesName)
                ++favorites;
            else
                stored.insert(playlist->name);
        }
        QCOMPARE(favorites, 1);
        QCOMPARE(stored, report.madePlaylists);
    }
};

LUMETRA_TEST_MAIN_WITH(TestHolderStress, QCoreApplication)
#include "tst_holderstress.moc"
