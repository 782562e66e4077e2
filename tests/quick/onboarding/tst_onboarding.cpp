#include "app/Routes.h"
#include "core/Preferences.h"
#include "support/QuickHolders.h"
#include "support/QuickTestProbe.h"
#include "support/TestEnvironment.h"

#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

// A first run from the onboarding screen: the folder picker first cancels, then picks the folder
// "music" in the test's home.
class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
        Preferences::load();
        Routes::init();
        QuickHolders::Options options;
        options.folderPicks = {std::nullopt, environment.home() + QStringLiteral("/music")};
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

QUICK_TEST_MAIN_WITH_SETUP(onboarding, Setup)
#include "tst_onboarding.moc"
