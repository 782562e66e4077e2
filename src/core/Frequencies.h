#pragma once

#include <array>

// The eleven reference frequencies a track can be retuned to, addressed by index everywhere.
namespace Frequencies {
inline constexpr std::array<int, 11> hertz{174, 285, 396, 417, 432, 440, 528, 639, 741, 852, 963};
// The playback speed that moves a track tuned to 440 Hz to each frequency, indexed with `hertz`.
inline constexpr std::array<double, 11> speedRatio{0.9965454545, 1.028113636, 1.010227273, 1.004090909,
                                                   0.9818181818, 1.0,         1.009090909, 1.027272727,
                                                   0.9454545455, 0.9681818182, 0.975};
inline constexpr int defaultIndex = 7; // 639 Hz
inline constexpr int defaultHertz = 639;
inline constexpr int standardHertz = 440;

constexpr bool isValidIndex(long long index) { return index >= 0 && index < static_cast<long long>(hertz.size()); }
}
