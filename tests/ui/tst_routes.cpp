#include "core/Preferences.h"
#include "support/PreferenceFixtures.h"
#include "support/TestEnvironment.h"
#include "ui/Routes.h"

#include <QSignalSpy>
#include <QtTest>

// Where each location leads, and the screen the root view shows there.
class TestRoutes : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the routes below, which keep it

private Q_SLOTS:
    void init() { PreferenceFixtures::clear(preferences); }

    void cleanupTestCase()
    {
        // Written now, while the test's home still exists.
        preferences.sync();
    }

    void locationsShowTheirScreens_data()
    {
        QTest::addColumn<bool>("onboarded");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("location");
        QTest::addColumn<Routes::Screen>("screen");
        using Screen = Routes::Screen;
        const QString library = QStringLiteral("/");
        const QString onboarding = QStringLiteral("/onboarding");
        QTest::newRow("first run: the library waits") << false << library << onboarding << Screen::onboarding;
        QTest::newRow("onboarded: the library") << true << library << library << Screen::library;
        QTest::newRow("onboarding again") << true << onboarding << onboarding << Screen::onboarding;
        QTest::newRow("unknown path: the library") << true << QStringLiteral("/elsewhere") << QStringLiteral("/elsewhere")
                                                   << Screen::library;
    }
    void locationsShowTheirScreens()
    {
        QFETCH(bool, onboarded);
        QFETCH(QString, path);
        QFETCH(QString, location);
        QFETCH(Routes::Screen, screen);
        preferences.setOnboardingCompleted(onboarded);
        Routes routes(preferences);
        const Routes::Screen initial = routes.screen();
        QSignalSpy screenChanges(&routes, &Routes::screenChanged);

        routes.go(path);
        QCOMPARE(routes.location(), location);
        QCOMPARE(routes.screen(), screen);
        // The root view makes a screen anew only when the route leads to another one.
        QCOMPARE(screenChanges.count(), screen == initial ? 0 : 1);
    }
};

LUMETRA_TEST_MAIN_WITH(TestRoutes, QCoreApplication)
#include "tst_routes.moc"
