#include "core/Preferences.h"
#include "support/QuickHolders.h"
#include "support/QuickTestProbe.h"
#include "support/TestEnvironment.h"

#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

using namespace std::chrono_literals;

// The library screen of a run that finished onboarding with no folder, in its fifth launch. The
// folder picker picks "music" in the test's home, twice; the sleep timer ticks every 5 ms.
class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
        Preferences::load();
        Preferences::setOnboardingCompleted(true);
        Preferences::setAppOpenCount(5);
        const QString music = environment.home() + QStringLiteral("/music");
        QuickHolders::Options options;
        options.folderPicks = {music, music};
        options.timerTick = 5ms;
        holders = std::make_unique<QuickHolders>(std::move(options));
        probe = std::make_unique<QuickTestProbe>(*holders, environment.home());
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        holders->registerWithQml(*engine);
        probe->registerWithQml();
    }

    void cleanupTestCase()
    {
        probe.reset();
        holders.reset();
    }

private:
    TestEnvironment environment;
    std::unique_ptr<QuickHolders> holders;
    std::unique_ptr<QuickTestProbe> probe;
};

QUICK_TEST_MAIN_WITH_SETUP(libraryscreen, Setup)
#include "tst_libraryscreen.moc"
