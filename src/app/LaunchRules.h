#pragma once

// What start-up does to the stored preferences at each launch: count it, and settle the frequency
// (a choice of 440 or 639 Hz survives a restart, any other lasts for its run).
class Preferences;

namespace LaunchRules {
void countLaunch(Preferences &preferences);
void applyFrequencyRules(Preferences &preferences);
}
