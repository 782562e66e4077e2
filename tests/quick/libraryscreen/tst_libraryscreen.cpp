#include "core/Preferences.h"
#include "support/QuickRunSetup.h"

#include <QtQuickTest>

using namespace std::chrono_literals;

// The library screen of a run that finished onboarding with no folder, in its fifth launch. The
// folder picker picks "music" in the test's home, twice; the sleep timer ticks every 5 ms.
class Setup : public QuickRunSetup
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        const QString music = home() + QStringLiteral("/music");
        QuickHolders::Options options;
        options.folderPicks = {music, music};
        options.timerTick = 5ms;
        start(std::move(options), [](Preferences &preferences) {
            preferences.setOnboardingCompleted(true);
            preferences.setAppOpenCount(5);
        });
    }
};

QUICK_TEST_MAIN_WITH_SETUP(libraryscreen, Setup)
#include "tst_libraryscreen.moc"
