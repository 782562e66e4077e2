#pragma once

#include <array>

// The eleven reference frequencies a track can be retuned to, addressed by index everywhere.
namespace Frequencies {
inline constexpr std::array<int, 11> hertz{174, 285, 396, 417, 432, 440, 528, 639, 741, 852, 963};
inline constexpr int defaultIndex = 7; // 639 Hz
inline constexpr int defaultHertz = 639;
inline constexpr int standardHertz = 440;

constexpr bool isValidIndex(long long index) { return index >= 0 && index < static_cast<long long>(hertz.size()); }
}
