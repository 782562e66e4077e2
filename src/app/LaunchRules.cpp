/*
 * Raises the stored launch count and puts the frequency index back to the default where needed.
 */
#include "app/LaunchRules.h"

#include "core/Frequencies.h"
#include "core/Preferences.h"

namespace LaunchRules {

void countLaunch(Preferences &preferences)
{
    preferences.setAppOpenCount(preferences.appOpenCount() + 1);
}

void applyFrequencyRules(Preferences &preferences)
{
    const int hertz = Frequencies::hertz[size_t(preferences.frequencyIndex())];
    if (hertz != Frequencies::standardHertz && hertz != Frequencies::defaultHertz)
        preferences.setFrequencyIndex(Frequencies::defaultIndex);

    // A changed default overrides even a choice that passed the check above; storing the new value
    // limits this to one launch per change.
    if (preferences.lastAppFrequency() != Frequencies::defaultHertz) {
        preferences.setFrequencyIndex(Frequencies::defaultIndex);
        preferences.setLastAppFrequency(Frequencies::defaultHertz);
    }
}

} // namespace LaunchRules
