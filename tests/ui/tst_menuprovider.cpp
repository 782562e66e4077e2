#include "core/Preferences.h"
#include "support/PreferenceFixtures.h"
#include "support/RecordingUrlLauncher.h"
#include "support/TestEnvironment.h"
#include "ui/MenuProvider.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

namespace {
const QString ratingLink = QStringLiteral("https://store.example/lumetra/rate");
}

// The library screen's selected section and its rate prompt.
class TestMenuProvider : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

private Q_SLOTS:
    void init()
    {
        PreferenceFixtures::clear(preferences);
        qputenv("LUMETRA_STORE_RATING_URL", ratingLink.toUtf8());
    }

    void cleanupTestCase()
    {
        // Written now: the store would write what is pending when it is destroyed, after the
        // test's home is gone, and leave a folder behind.
        preferences.sync();
    }

    void selectsSectionsAndResets()
    {
        RecordingUrlLauncher launcher;
        MenuProvider menu(preferences, launcher);
        QSignalSpy changed(&menu, &MenuProvider::selectedItemChanged);
        QCOMPARE(menu.selectedItem(), QStringLiteral("Playing Queue"));

        menu.setSelectedItem(QStringLiteral("Albums"));
        QCOMPARE(menu.selectedItem(), QStringLiteral("Albums"));
        menu.resetState();
        QCOMPARE(menu.selectedItem(), QStringLiteral("Playing Queue"));
        QCOMPARE(changed.count(), 2);
    }

    void namesSelectTheirSection_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<MenuProvider::Section>("section");
        using Section = MenuProvider::Section;
        QTest::newRow("queue") << QStringLiteral("Playing Queue") << Section::playingQueue;
        QTest::newRow("artists") << QStringLiteral("Artists") << Section::artists;
        QTest::newRow("albums") << QStringLiteral("Albums") << Section::albums;
        QTest::newRow("songs") << QStringLiteral("Songs") << Section::songs;
        QTest::newRow("playlists") << QStringLiteral("Playlists") << Section::playlists;
        QTest::newRow("case differs") << QStringLiteral("songs") << Section::none;
        QTest::newRow("other text") << QStringLiteral("Genres") << Section::none;
    }
    void namesSelectTheirSection()
    {
        QFETCH(QString, name);
        QFETCH(MenuProvider::Section, section);
        QCOMPARE(MenuProvider::sectionNamed(name), section);
        RecordingUrlLauncher launcher;
        MenuProvider menu(preferences, launcher);
        QSignalSpy changed(&menu, &MenuProvider::sectionChanged);
        menu.setSelectedItem(name);
        QCOMPARE(menu.section(), section);
        // The screen makes its section's view anew only when the section is another.
        QCOMPARE(changed.count(), section == MenuProvider::Section::playingQueue ? 0 : 1);
        menu.setSelectedItem(name);
        QCOMPARE(changed.count(), section == MenuProvider::Section::playingQueue ? 0 : 1);
    }

    void ratePromptIsDueEveryFifthLaunch_data()
    {
        QTest::addColumn<std::optional<bool>>("hasRatedApp");
        QTest::addColumn<std::optional<qint64>>("appOpenCount");
        QTest::addColumn<bool>("due");
        const std::optional<bool> missing;
        QTest::newRow("fresh store: count 0") << missing << std::optional<qint64>() << true;
        QTest::newRow("count 0") << missing << std::optional<qint64>(0) << true;
        QTest::newRow("count 4") << missing << std::optional<qint64>(4) << false;
        QTest::newRow("count 5") << missing << std::optional<qint64>(5) << true;
        QTest::newRow("count 6") << missing << std::optional<qint64>(6) << false;
        QTest::newRow("count 10") << missing << std::optional<qint64>(10) << true;
        QTest::newRow("not rated yet, count 10") << std::optional(false) << std::optional<qint64>(10) << true;
        QTest::newRow("rated, count 5") << std::optional(true) << std::optional<qint64>(5) << false;
        QTest::newRow("rated, count 0") << std::optional(true) << std::optional<qint64>(0) << false;
    }
    void ratePromptIsDueEveryFifthLaunch()
    {
        QFETCH(std::optional<bool>, hasRatedApp);
        QFETCH(std::optional<qint64>, appOpenCount);
        QFETCH(bool, due);
        if (hasRatedApp)
            preferences.setHasRatedApp(*hasRatedApp);
        if (appOpenCount)
            preferences.setAppOpenCount(*appOpenCount);

        RecordingUrlLauncher launcher;
        MenuProvider menu(preferences, launcher);
        QCOMPARE(menu.takeRatePrompt(), due);
        // Rebuilding the screen asks again: never a second prompt in the same run.
        QVERIFY(!menu.takeRatePrompt());
        // The next run has a fresh flag.
        QCOMPARE(MenuProvider(preferences, launcher).takeRatePrompt(), due);
    }

    void rateRemembersOnlyAnOpenedLink_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<bool>("systemOpens");
        QTest::addColumn<bool>("canRate");
        QTest::addColumn<int>("opened");
        QTest::addColumn<bool>("rated");
        QTest::newRow("opened") << ratingLink.toUtf8() << true << true << 1 << true;
        QTest::newRow("system fails") << ratingLink.toUtf8() << false << true << 1 << false;
        QTest::newRow("no link: Rate disabled") << QByteArray() << true << false << 0 << false;
        QTest::newRow("not a link: Rate disabled") << QByteArrayLiteral("store listing") << true << false << 0 << false;
    }
    void rateRemembersOnlyAnOpenedLink()
    {
        QFETCH(QByteArray, link);
        QFETCH(bool, systemOpens);
        QFETCH(bool, canRate);
        QFETCH(int, opened);
        QFETCH(bool, rated);
        qputenv("LUMETRA_STORE_RATING_URL", link);
        RecordingUrlLauncher launcher;
        if (!link.isEmpty() && !canRate)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^LUMETRA_STORE_RATING_URL is not")));
        launcher.answer = systemOpens;
        preferences.setAppOpenCount(5);

        MenuProvider menu(preferences, launcher);
        QCOMPARE(menu.canRate(), canRate);
        QCOMPARE(menu.rateApp(), rated);
        QCOMPARE(launcher.opened.size(), opened);
        if (opened)
            QCOMPARE(launcher.opened.front(), QUrl(ratingLink));
        QCOMPARE(preferences.hasRatedApp(), rated);
        // Once rated, the prompt never comes back; otherwise a fifth launch still shows it.
        QCOMPARE(menu.takeRatePrompt(), !rated);
    }
};

LUMETRA_TEST_MAIN_WITH(TestMenuProvider, QCoreApplication)
#include "tst_menuprovider.moc"
