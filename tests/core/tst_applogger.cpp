/*
 * Checks the text of log entries and how the log file is opened and written. The format rows call
 * the static formatter with a fixed time, so they need no file. The other two tests build a real
 * AppLogger, first with its folder blocked and then with it free. They share one path and run in
 * the order declared, so the first must clear away its obstacle.
 */
#include "core/AppLogger.h"
#include "core/AppPaths.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestAppLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryFormat_data()
    {
        QTest::addColumn<int>("microseconds");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("stack");
        QTest::addColumn<QString>("expected");
        // Zero microseconds leave the fraction at three digits; otherwise three more follow,
        // padded with zeros, so 7 after 89 ms gives ".089007".
        QTest::newRow("plain") << 0 << QString() << QString()
                               << QStringLiteral("2026-03-04T05:06:07.089 Logger initialized\n");
        QTest::newRow("microseconds") << 7 << QString() << QString()
                                      << QStringLiteral("2026-03-04T05:06:07.089007 Logger initialized\n");
        QTest::newRow("error and stack") << 120 << QStringLiteral("boom") << QStringLiteral("#0 main")
                                         << QStringLiteral("2026-03-04T05:06:07.089120 Logger initialized | error: boom\n#0 main\n");
    }
    void entryFormat()
    {
        QFETCH(int, microseconds);
        QFETCH(QString, error);
        QFETCH(QString, stack);
        QFETCH(QString, expected);
        // QTime stops at milliseconds, which is why the microseconds are passed as a separate
        // argument.
        const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        QCOMPARE(AppLogger::formatEntry(time, microseconds, QStringLiteral("Logger initialized"), error, stack), expected);
    }

    void unwritableLogFolderLeavesTheLogClosed()
    {
        // A plain file where the folder should be.
        const QString logs = AppPaths::applicationSupport() + QStringLiteral("/logs");
        QFile blocker(logs);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        // This has to be announced before the logger is built, because the constructor gives the
        // warning. The test also fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to initialize logger: ")));
        AppLogger log;
        QVERIFY(!log.isOpen());
        log.writeLine(QStringLiteral("skipped"));
        // Left in place, the plain file would keep the next test from opening its log.
        QVERIFY(QFile::remove(logs));
    }

    void initWritesOneEntryAndAppends()
    {
        {
            // The inner scope destroys the logger before the file is read back.
            AppLogger log;
            QVERIFY(log.isOpen());
            log.writeLine(QStringLiteral("Uncaught zone error"), QStringLiteral("bad"), QStringLiteral("#0 f"));
        }

        QFile log(AppPaths::applicationSupport() + QStringLiteral("/logs/app.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n');
        // Three written lines, namely the opening entry, the error entry and its stack, plus the
        // empty piece that split leaves after the last line break.
        QCOMPARE(lines.size(), 4);
        QVERIFY(QRegularExpression(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}(\d{3})? Logger initialized$)"))
                    .match(lines[0]).hasMatch());
        QVERIFY(lines[1].endsWith(QStringLiteral(" Uncaught zone error | error: bad")));
        QCOMPARE(lines[2], QStringLiteral("#0 f"));
    }
};

LUMETRA_TEST_MAIN_WITH(TestAppLogger, QCoreApplication)
#include "tst_applogger.moc"
