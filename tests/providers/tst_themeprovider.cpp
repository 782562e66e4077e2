#include "core/Preferences.h"
#include "providers/ThemeProvider.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

class TestThemeProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstLaunchIsDarkWithGrids()
    {
        const ThemeProvider theme(nullptr);
        QVERIFY(theme.isDarkMode());
        QVERIFY(!theme.isListView());
    }

    void choicesNotifyAndSurviveARestart()
    {
        {
            ThemeProvider theme(nullptr);
            QSignalSpy changed(&theme, &ThemeProvider::changed);
            theme.setDarkMode(false);
            theme.setListView(true);
            QCOMPARE(changed.count(), 2);
            QVERIFY(!theme.isDarkMode());
            QVERIFY(theme.isListView());
        }
        Preferences::load(); // as at the next start
        const ThemeProvider restarted(nullptr);
        QVERIFY(!restarted.isDarkMode());
        QVERIFY(restarted.isListView());
    }
};

LUMETRA_TEST_MAIN_WITH(TestThemeProvider, QCoreApplication)
#include "tst_themeprovider.moc"
