#pragma once

// The preference store of the test's home, as tests need it.
namespace PreferenceFixtures {
// Loads the store empty, as on a fresh installation.
void clear();
}
