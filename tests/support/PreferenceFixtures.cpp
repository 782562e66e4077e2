#include "support/PreferenceFixtures.h"

#include "core/Preferences.h"

#include <QSettings>

namespace PreferenceFixtures {
void clear(Preferences &preferences)
{
    // Stores of one file in one process share their contents: `preferences` reads the empty store.
    QSettings store(preferences.filePath(), QSettings::NativeFormat);
    store.clear();
    store.sync();
}
}
