#pragma once

#include <algorithm>

// How the volume slider's position (0 to 100) becomes the factor the sound is multiplied by: the
// position cubed, so that even steps of the slider sound like even steps of loudness (50 % is
// 18.06 dB down, 10 % is 60 dB down).
namespace VolumeCurve {
constexpr int maximum = 100;

constexpr double factor(int volume)
{
    const double position = double(std::clamp(volume, 0, maximum)) / maximum;
    return position * position * position;
}
}
