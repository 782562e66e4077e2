/*
 * Settles the stored frequency in two independent checks, so a choice that passes the first can
 * still be reset by the second.
 */
#include "app/LaunchRules.h"

#include "core/Frequencies.h"
#include "core/Preferences.h"

namespace LaunchRules {

void countLaunch()
{
    Preferences::setAppOpenCount(Preferences::appOpenCount() + 1);
}

void applyFrequencyRules()
{
    const int hertz = Frequencies::hertz[size_t(Preferences::frequencyIndex())];
    if (hertz != Frequencies::standardHertz && hertz != Frequencies::defaultHertz)
        Preferences::setFrequencyIndex(Frequencies::defaultIndex);

    // Storing the default here makes this reset happen once: the next launch finds the values
    // equal and keeps a choice of 440.
    if (Preferences::lastAppFrequency() != Frequencies::defaultHertz) {
        Preferences::setFrequencyIndex(Frequencies::defaultIndex);
        Preferences::setLastAppFrequency(Frequencies::defaultHertz);
    }
}

} // namespace LaunchRules
