#pragma once

#include <QString>
#include <optional>

// Milliseconds as "m:ss": empty for none, "--:--" below 1; minutes continue past 59.
QString formatDuration(std::optional<qint64> milliseconds);
// Seconds as "m:ss"; never "--:--".
QString formatMinutes(qint64 seconds);
