/*
 * Exercises the settings store through its static accessors and through the file behind them. The
 * store is emptied before each test and each data row, so no case depends on another. Some tests
 * write raw values past the typed setters and reload, to see what the accessors make of them;
 * others set, reload or close, and read back. The launch tests seed the store, run LaunchRules in
 * start-up order and read the results from the same accessors.
 */
#include "app/LaunchRules.h"
#include "core/Preferences.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <filesystem>
#include <QtTest>

// The typed store: defaults for missing keys, values it must not trust, persistence, and the rules
// start-up applies at each launch.
class TestPreferences : public QObject
{
    Q_OBJECT

    static void resetStore()
    {
        Preferences::load();
        // The temporary QSettings is destroyed at the end of this statement, which writes its
        // change out. A write after the removal below would bring the file back.
        QSettings(Preferences::filePath(), QSettings::NativeFormat).clear();
        QFile::remove(Preferences::filePath());
        Preferences::load();
    }

    static void storeRaw(const QString &key, const QVariant &value)
    {
        // Pending changes of the store go out first, so that the raw value lands on top of them.
        Preferences::sync();
        {
            // The inner block ends this object's life before the reload; its destructor writes the
            // value to the file that load then reads.
            QSettings raw(Preferences::filePath(), QSettings::NativeFormat);
            raw.setValue(key, value);
        }
        Preferences::load();
    }

private Q_SLOTS:
    // Qt Test calls init before every test function and again before every data row.
    void init() { resetStore(); }

    void defaultsOnAnEmptyStore()
    {
        QCOMPARE(Preferences::appOpenCount(), 0);
        QCOMPARE(Preferences::appleMusicToken(), std::nullopt);
        QCOMPARE(Preferences::folderPaths(), QStringList());
        QCOMPARE(Preferences::frequencyIndex(), 7);
        QCOMPARE(Preferences::isDarkMode(), true);
        QCOMPARE(Preferences::isListView(), false);
        // Optional settings keep "never stored" apart from a stored zero; valuesSurviveAReload
        // depends on that difference for the scan file count.
        QCOMPARE(Preferences::lastAppFrequency(), std::nullopt);
        QCOMPARE(Preferences::lastScanFileCount(), std::nullopt);
        QCOMPARE(Preferences::scanMsPerFile(), std::nullopt);
        QCOMPARE(Preferences::lastSongPath(), std::nullopt);
        QCOMPARE(Preferences::lastSongTime(), 0);
        QCOMPARE(Preferences::onboardingCompleted(), false);
        QCOMPARE(Preferences::playMode(), PlayMode::normal);
    }

    void untrustedValuesReadAsMissing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("playMode above range") << "playMode" << QVariant(4);
        QTest::newRow("playMode negative") << "playMode" << QVariant(-1);
        QTest::newRow("playMode text") << "playMode" << QVariant("shuffle");
        QTest::newRow("frequencyIndex above range") << "frequencyIndex" << QVariant(11);
        QTest::newRow("frequencyIndex negative") << "frequencyIndex" << QVariant(-3);
        QTest::newRow("lastSongPath empty") << "lastSongPath" << QVariant(QString());
        QTest::newRow("isDarkmode not a boolean") << "isDarkmode" << QVariant("maybe");
    }
    void untrustedValuesReadAsMissing()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        storeRaw(key, stored);
        // All four settings are checked for every row: the damaged one must give its default, and
        // the other three must stay at theirs.
        QCOMPARE(Preferences::playMode(), PlayMode::normal);
        QCOMPARE(Preferences::frequencyIndex(), 7);
        QCOMPARE(Preferences::lastSongPath(), std::nullopt);
        QCOMPARE(Preferences::isDarkMode(), true);
    }

    void valuesSurviveAReload()
    {
        Preferences::setPlayMode(PlayMode::repeatAll);
        // A comma separates list entries in the store's text format, so the second folder would
        // come back as two entries if it were written without quoting.
        Preferences::setFolderPaths({QStringLiteral("/music/a"), QStringLiteral("/music/b, with comma")});
        Preferences::setLastScanFileCount(0);
        Preferences::setScanMsPerFile(1.25);
        Preferences::setAppleMusicToken(QStringLiteral("token"));
        // Clearing has to remove the text set just before, or the reload would bring "token" back.
        Preferences::setAppleMusicToken(std::nullopt);
        // The 11 milliseconds matter: a stored text that stopped at whole seconds would read back
        // as 08:09:10.000 and fail the comparison.
        const QDateTime expiry(QDate(2027, 6, 2), QTime(8, 9, 10, 11));
        Preferences::setAppleMusicTokenExpiration(expiry);
        // No sync comes before this load, so the load itself must not lose values that were only
        // set.
        Preferences::load();

        QCOMPARE(Preferences::playMode(), PlayMode::repeatAll);
        QCOMPARE(Preferences::folderPaths(), QStringList({"/music/a", "/music/b, with comma"}));
        QCOMPARE(Preferences::lastScanFileCount(), 0); // present, so not "none"
        QCOMPARE(Preferences::scanMsPerFile(), 1.25);
        QCOMPARE(Preferences::appleMusicToken(), std::nullopt);
        QCOMPARE(Preferences::appleMusicTokenExpiration(), expiry);
    }

    // The store's file format writes an empty list as "@Invalid()"; it must read back as an empty
    // list, as a one-element list must read back as a list.
    void folderListsSurviveAReload_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one") << QStringList{QStringLiteral("/music")};
        QTest::newRow("two, one with a comma") << QStringList{QStringLiteral("/a"), QStringLiteral("/b, c")};
    }
    void folderListsSurviveAReload()
    {
        QFETCH(QStringList, folders);
        // A list is stored first so that the "none" row has something to replace; otherwise its
        // empty result could be just the default of a missing key.
        Preferences::setFolderPaths({QStringLiteral("/before")});
        Preferences::setFolderPaths(folders);
        // Nothing loads the store again after this, so the next read must cope with a closed
        // store.
        Preferences::close();
        QCOMPARE(Preferences::folderPaths(), folders);
    }

    void storeFileIsOwnerOnly()
    {
        Preferences::setAppleMusicToken(QStringLiteral("secret"));
        Preferences::sync();
        const auto permissions = std::filesystem::status(Preferences::filePath().toStdString()).permissions();
        // The comparison is exact: any group, other or execute bit beyond owner read and write
        // fails it.
        QCOMPARE(permissions, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    void dateTimeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("milliseconds") << "2026-12-14 05:06:07.089" << true;
        QTest::newRow("microseconds") << "2026-12-14 05:06:07.089123" << true;
        QTest::newRow("no fraction") << "2026-12-14 05:06:07" << false;
        QTest::newRow("iso T") << "2026-12-14T05:06:07.089" << false;
        QTest::newRow("bad month") << "2026-13-14 05:06:07.089" << false;
    }
    void dateTimeText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto parsed = Preferences::parseDateTime(text);
        QCOMPARE(parsed.has_value(), valid);
        // Formatting gives milliseconds only. The first 23 characters reach the third fraction
        // digit, so a text ending in .089123 must come back ending in .089, while the millisecond
        // row is already 23 long and returns whole.
        if (valid)
            QCOMPARE(Preferences::formatDateTime(*parsed), text.left(23));
    }

    void launchRules_data()
    {
        // An empty optional leaves that setting unstored, as on a first launch.
        QTest::addColumn<std::optional<int>>("storedIndex");
        QTest::addColumn<std::optional<int>>("storedLastFrequency");
        QTest::addColumn<int>("expectedIndex");
        QTest::newRow("first launch") << std::optional<int>() << std::optional<int>() << 7;
        // Index 2 is moved to 7 although the stored frequency is already 639; the next row keeps 5
        // under the same 639, so the index alone decides between them.
        QTest::newRow("396 Hz chosen") << std::optional<int>(2) << std::optional<int>(639) << 7;
        QTest::newRow("440 Hz chosen") << std::optional<int>(5) << std::optional<int>(639) << 5;
        QTest::newRow("639 Hz chosen") << std::optional<int>(7) << std::optional<int>(639) << 7;
        // Index 5 again, but with 528 stored instead of 639 it is moved to 7. The test then
        // expects 639 to be stored, which puts a later choice of 5 in the case of the 440 Hz row.
        QTest::newRow("older default marker") << std::optional<int>(5) << std::optional<int>(528) << 7;
    }
    void launchRules()
    {
        QFETCH(std::optional<int>, storedIndex);
        QFETCH(std::optional<int>, storedLastFrequency);
        QFETCH(int, expectedIndex);
        if (storedIndex)
            Preferences::setFrequencyIndex(*storedIndex);
        if (storedLastFrequency)
            Preferences::setLastAppFrequency(*storedLastFrequency);
        // Starting from 4 makes the expected 5 show exactly one increment.
        Preferences::setAppOpenCount(4);

        LaunchRules::countLaunch();
        LaunchRules::applyFrequencyRules();

        QCOMPARE(Preferences::appOpenCount(), 5);
        QCOMPARE(Preferences::frequencyIndex(), expectedIndex);
        QCOMPARE(Preferences::lastAppFrequency(), 639);
    }
};

LUMETRA_TEST_MAIN_WITH(TestPreferences, QCoreApplication)
#include "tst_preferences.moc"
