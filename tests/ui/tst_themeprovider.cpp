#include "core/Preferences.h"
#include "support/TestEnvironment.h"
#include "ui/ThemeProvider.h"

#include <QSignalSpy>
#include <QtTest>

class TestThemeProvider : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

private Q_SLOTS:
    void firstLaunchIsDarkWithGrids()
    {
        const ThemeProvider theme(preferences);
        QVERIFY(theme.isDarkMode());
        QVERIFY(!theme.isListView());
    }

    void choicesNotifyAndSurviveARestart()
    {
        {
            ThemeProvider theme(preferences);
            QSignalSpy darkModeChanged(&theme, &ThemeProvider::isDarkModeChanged);
            QSignalSpy listViewChanged(&theme, &ThemeProvider::isListViewChanged);
            theme.setDarkMode(false);
            theme.setListView(true);
            QCOMPARE(darkModeChanged.count(), 1);
            QCOMPARE(listViewChanged.count(), 1);
            QVERIFY(!theme.isDarkMode());
            QVERIFY(theme.isListView());
        }
        preferences.sync();
        Preferences nextStart;
        const ThemeProvider restarted(nextStart);
        QVERIFY(!restarted.isDarkMode());
        QVERIFY(restarted.isListView());
    }
};

LUMETRA_TEST_MAIN_WITH(TestThemeProvider, QCoreApplication)
#include "tst_themeprovider.moc"
