#pragma once

class Preferences;

// The preference store of the test's home, as tests need it.
namespace PreferenceFixtures {
// Empties the store, as on a fresh installation.
void clear(Preferences &preferences);
}
