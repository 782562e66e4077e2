/*
 * Exercises the preference store against its real settings file, then the date text helpers and
 * the launch rules. Each test row starts from an emptied store. Tests write through the setters,
 * or put raw values into the file behind the store's back, then reopen it and compare what the
 * getters return. Reopening is what proves a value reached the file and was not just remembered by
 * the object.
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

    std::optional<Preferences> preferences;

    // As at the next start.
    void reopen()
    {
        // The old store is closed before the new one opens, so its pending changes are written
        // before they are read again.
        preferences.reset();
        preferences.emplace();
    }

    void resetStore()
    {
        // Opening comes first because the file path is asked of the store itself, and before the
        // first test there is no store yet.
        reopen();
        // Settings objects for the same file share their contents within a process, so the keys
        // are cleared through QSettings as well as by deleting the file.
        QSettings(preferences->filePath(), QSettings::NativeFormat).clear();
        QFile::remove(preferences->filePath());
        reopen();
    }

    // Puts a value into the file without the typed setters, which is how a test can store a wrong
    // type or a number out of range. Pending changes are synced first, and the inner scope makes
    // the raw settings object write its value before the store reopens.
    void storeRaw(const QString &key, const QVariant &value)
    {
        preferences->sync();
        {
            QSettings raw(preferences->filePath(), QSettings::NativeFormat);
            raw.setValue(key, value);
        }
        reopen();
    }

private Q_SLOTS:
    void init() { resetStore(); }
    void cleanupTestCase() { preferences.reset(); }

    void defaultsOnAnEmptyStore()
    {
        QCOMPARE(preferences->appOpenCount(), 0);
        // Settings with no sensible default report nullopt, so callers can tell "never stored"
        // from a real value such as 0.
        QCOMPARE(preferences->appleMusicToken(), std::nullopt);
        QCOMPARE(preferences->folderPaths(), QStringList());
        QCOMPARE(preferences->frequencyIndex(), 7);
        QCOMPARE(preferences->isDarkMode(), true);
        QCOMPARE(preferences->isListView(), false);
        QCOMPARE(preferences->lastAppFrequency(), std::nullopt);
        QCOMPARE(preferences->lastScanFileCount(), std::nullopt);
        QCOMPARE(preferences->scanMsPerFile(), std::nullopt);
        QCOMPARE(preferences->lastSongPath(), std::nullopt);
        QCOMPARE(preferences->lastSongTime(), 0);
        QCOMPARE(preferences->onboardingCompleted(), false);
        QCOMPARE(preferences->playMode(), PlayMode::normal);
        QCOMPARE(preferences->volume(), 100);
        QCOMPARE(preferences->volumeLeveling(), LevelingMode::off);
    }

    void untrustedValuesReadAsMissing_data()
    {
        // The expected results are the plain defaults, so a row with a misspelt key would pass
        // without testing anything. Keys must match the stored spelling exactly, as in
        // "isDarkmode", which differs from the getter's name.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("playMode above range") << "playMode" << QVariant(4);
        QTest::newRow("playMode negative") << "playMode" << QVariant(-1);
        QTest::newRow("playMode text") << "playMode" << QVariant("shuffle");
        QTest::newRow("frequencyIndex above range") << "frequencyIndex" << QVariant(11);
        QTest::newRow("frequencyIndex negative") << "frequencyIndex" << QVariant(-3);
        QTest::newRow("lastSongPath empty") << "lastSongPath" << QVariant(QString());
        QTest::newRow("isDarkmode not a boolean") << "isDarkmode" << QVariant("maybe");
        QTest::newRow("volume above range") << "volume" << QVariant(101);
        QTest::newRow("volume negative") << "volume" << QVariant(-1);
        QTest::newRow("volumeLeveling above range") << "volumeLeveling" << QVariant(3);
    }
    void untrustedValuesReadAsMissing()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        storeRaw(key, stored);
        // All six values are checked for each row, so a bad entry must fall back to its own
        // default and leave the others at theirs.
        QCOMPARE(preferences->playMode(), PlayMode::normal);
        QCOMPARE(preferences->frequencyIndex(), 7);
        QCOMPARE(preferences->lastSongPath(), std::nullopt);
        QCOMPARE(preferences->isDarkMode(), true);
        QCOMPARE(preferences->volume(), 100);
        QCOMPARE(preferences->volumeLeveling(), LevelingMode::off);
    }

    void valuesSurviveAReload()
    {
        preferences->setPlayMode(PlayMode::repeatAll);
        preferences->setFolderPaths({QStringLiteral("/music/a"), QStringLiteral("/music/b, with comma")});
        preferences->setLastScanFileCount(0);
        preferences->setScanMsPerFile(1.25);
        preferences->setAppleMusicToken(QStringLiteral("token"));
        // Setting nullopt after a real token must remove it; otherwise "token" would come back
        // after the reload.
        preferences->setAppleMusicToken(std::nullopt);
        const QDateTime expiry(QDate(2027, 6, 2), QTime(8, 9, 10, 11));
        preferences->setAppleMusicTokenExpiration(expiry);
        // Zero is a valid volume and must not be taken for a missing value, which would read back
        // as 100.
        preferences->setVolume(0);
        preferences->setVolumeLeveling(LevelingMode::album);
        reopen();

        QCOMPARE(preferences->playMode(), PlayMode::repeatAll);
        QCOMPARE(preferences->folderPaths(), QStringList({"/music/a", "/music/b, with comma"}));
        QCOMPARE(preferences->lastScanFileCount(), 0); // present, so not "none"
        QCOMPARE(preferences->scanMsPerFile(), 1.25);
        QCOMPARE(preferences->appleMusicToken(), std::nullopt);
        QCOMPARE(preferences->appleMusicTokenExpiration(), expiry);
        QCOMPARE(preferences->volume(), 0);
        QCOMPARE(preferences->volumeLeveling(), LevelingMode::album);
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
        // A first list is stored so that the next call has something to replace. For the "none"
        // row, a setter that skipped empty lists would leave "/before" behind.
        preferences->setFolderPaths({QStringLiteral("/before")});
        preferences->setFolderPaths(folders);
        reopen();
        QCOMPARE(preferences->folderPaths(), folders);
    }

    void storeFileIsOwnerOnly()
    {
        preferences->setAppleMusicToken(QStringLiteral("secret"));
        // Without the sync the file might not be on disk yet when its permissions are read.
        preferences->sync();
        const auto permissions = std::filesystem::status(preferences->filePath().toStdString()).permissions();
        // The comparison is exact: a single group or other permission bit fails it, and so does an
        // owner execute bit.
        QCOMPARE(permissions, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    void dateTimeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The accepted form has a blank between date and time and a fraction of three or six
        // digits. The rejected rows each break one part: no fraction, a "T" as separator, or month
        // 13.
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
        // Formatting stops at milliseconds, and 23 is the length of "2026-12-14 05:06:07.089". The
        // six-digit row therefore comes back without its final "123".
        if (valid)
            QCOMPARE(Preferences::formatDateTime(*parsed), text.left(23));
    }

    void launchRules_data()
    {
        // An empty optional means the key is left out of the store, which is not the same as
        // storing a default.
        QTest::addColumn<std::optional<int>>("storedIndex");
        QTest::addColumn<std::optional<int>>("storedLastFrequency");
        QTest::addColumn<int>("expectedIndex");
        QTest::newRow("first launch") << std::optional<int>() << std::optional<int>() << 7;
        // Index 2 is moved to 7 even though the stored frequency is already 639, whereas index 5
        // in the next row is kept.
        QTest::newRow("396 Hz chosen") << std::optional<int>(2) << std::optional<int>(639) << 7;
        QTest::newRow("440 Hz chosen") << std::optional<int>(5) << std::optional<int>(639) << 5;
        QTest::newRow("639 Hz chosen") << std::optional<int>(7) << std::optional<int>(639) << 7;
        // The same index 5 is replaced here because the stored frequency is 528 and not 639. The
        // launch then stores 639, so if 5 is chosen again afterwards, the next launch matches the
        // "440 Hz chosen" row and keeps it.
        QTest::newRow("older default marker") << std::optional<int>(5) << std::optional<int>(528) << 7;
    }
    void launchRules()
    {
        QFETCH(std::optional<int>, storedIndex);
        QFETCH(std::optional<int>, storedLastFrequency);
        QFETCH(int, expectedIndex);
        if (storedIndex)
            preferences->setFrequencyIndex(*storedIndex);
        if (storedLastFrequency)
            preferences->setLastAppFrequency(*storedLastFrequency);
        // Starting from 4 instead of 0 shows that the launch adds one to the stored count: 4
        // becomes 5.
        preferences->setAppOpenCount(4);

        LaunchRules::countLaunch(*preferences);
        LaunchRules::applyFrequencyRules(*preferences);

        QCOMPARE(preferences->appOpenCount(), 5);
        QCOMPARE(preferences->frequencyIndex(), expectedIndex);
        // The stored frequency ends at 639 in each row, whether it began missing, at 528 or at
        // 639, and also where the index stays 5.
        QCOMPARE(preferences->lastAppFrequency(), 639);
    }
};

LUMETRA_TEST_MAIN_WITH(TestPreferences, QCoreApplication)
#include "tst_preferences.moc"
