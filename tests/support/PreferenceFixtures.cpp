/*
 * Clears the preferences file, deletes it and loads the preferences again.
 */
#include "support/PreferenceFixtures.h"

#include "core/Preferences.h"

#include <QFile>
#include <QSettings>

namespace PreferenceFixtures {
void clear()
{
    Preferences::load();
    QSettings(Preferences::filePath(), QSettings::NativeFormat).clear();
    // The temporary QSettings above is already destroyed and synced, so it cannot write the file
    // back.
    QFile::remove(Preferences::filePath());
    Preferences::load();
}
}
