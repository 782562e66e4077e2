#include "support/KillLoop.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

// The real app, killed ten times while it saves: nothing it reported saved goes missing and every
// file still reads. The long run is bench/kill-loop.sh.
class TestKillLoop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killsLoseNothing()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        KillLoop::Options options;
        options.kills = 10;
        options.workFolder = work.path();
        options.shortestLife = std::chrono::milliseconds(3000); // most runs get past their launch, even on a busy machine
        const KillLoop::Report report = KillLoop::run(options);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join(u'\n')));
        QCOMPARE(report.kills, 10);
        // The loop proves something only when runs got to work before their kills.
        QVERIFY2(report.runsStarted > 0 && report.steps > 0 && report.builds > 0,
                 qPrintable(QStringLiteral("%1 runs started, %2 steps, %3 builds").arg(report.runsStarted).arg(report.steps).arg(report.builds)));
    }
};

LUMETRA_TEST_MAIN_WITH(TestKillLoop, QCoreApplication)
#include "tst_killloop.moc"
