#pragma once

#include <chrono>

// The player's guards; tests shorten them so that nothing waits real time.
struct PlayerTiming
{
    std::chrono::milliseconds pauseAfterStart{300}; // busy after each track start
    std::chrono::milliseconds seekGuard{500};       // further seeks and steps are dropped meanwhile
};
