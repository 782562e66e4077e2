#pragma once

#include <QObject>

namespace PlayModeNs {
Q_NAMESPACE
// The play modes in stored order: the preference "playMode" keeps the position.
enum class PlayMode { normal = 0, shuffle = 1, repeatOne = 2, repeatAll = 3 };
Q_ENUM_NS(PlayMode)
}
using PlayModeNs::PlayMode;

constexpr bool isValidPlayMode(long long value) { return value >= 0 && value <= 3; }
