#include "support/QuickRunSetup.h"

#include <QtQuickTest>

// A first run from the onboarding screen: the folder picker first cancels, then picks the folder
// "music" in the test's home.
class Setup : public QuickRunSetup
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QuickHolders::Options options;
        options.folderPicks = {std::nullopt, home() + QStringLiteral("/music")};
        start(std::move(options));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(onboarding, Setup)
#include "tst_onboarding.moc"
