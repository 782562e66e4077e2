/*
 * Checks the two time formatters, one taking optional milliseconds and the other whole seconds,
 * with the edge cases where they differ.
 */
#include "core/Formatters.h"
#include "support/TestEnvironment.h"

#include <QtTest>

class TestFormatters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatDuration_data()
    {
        QTest::addColumn<std::optional<qint64>>("milliseconds");
        QTest::addColumn<QString>("expected");
        // No value gives an empty string, while zero and negative durations give the "--:--"
        // placeholder.
        QTest::newRow("none") << std::optional<qint64>() << QString();
        QTest::newRow("zero") << std::optional<qint64>(0) << QStringLiteral("--:--");
        QTest::newRow("negative") << std::optional<qint64>(-5) << QStringLiteral("--:--");
        // Part seconds are cut off, not rounded: 999 ms stays "0:00".
        QTest::newRow("under a second") << std::optional<qint64>(999) << QStringLiteral("0:00");
        QTest::newRow("one minute one") << std::optional<qint64>(61000) << QStringLiteral("1:01");
        // 3723000 ms is 3723 s, or 62 minutes and 3 seconds; minutes run past 59 with no hours
        // part.
        QTest::newRow("past an hour") << std::optional<qint64>((62 * 60 + 3) * 1000) << QStringLiteral("62:03");
    }
    void formatDuration()
    {
        QFETCH(std::optional<qint64>, milliseconds);
        QFETCH(QString, expected);
        // The leading "::" reaches the free function, since this slot has the same name and hides
        // it.
        QCOMPARE(::formatDuration(milliseconds), expected);
    }

    void formatMinutes_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0:00");
        QTest::newRow("two minutes five") << qint64(125) << QStringLiteral("2:05");
        QTest::newRow("hundred minutes") << qint64(6000) << QStringLiteral("100:00");
        // The seconds wrap into 0 to 59, so -5 becomes 55, while the minutes stay 0 and no sign is
        // shown.
        QTest::newRow("negative remainder") << qint64(-5) << QStringLiteral("0:55");
    }
    void formatMinutes()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, expected);
        QCOMPARE(::formatMinutes(seconds), expected);
    }
};

LUMETRA_TEST_MAIN_WITH(TestFormatters, QCoreApplication)
#include "tst_formatters.moc"
