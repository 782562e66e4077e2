#pragma once

// How songs are evened out in loudness from their ReplayGain tags, in stored order: the preference
// "volumeLeveling" keeps the position.
enum class LevelingMode { off = 0, track = 1, album = 2 };

constexpr bool isValidLevelingMode(long long value) { return value >= 0 && value <= 2; }
