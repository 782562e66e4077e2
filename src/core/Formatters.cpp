/*
 * Both formatters split a count into minutes and seconds and share a helper that pads the seconds
 * to two digits.
 */
#include "core/Formatters.h"

namespace {
QString minutesAndSeconds(qint64 minutes, qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
}
}

QString formatDuration(std::optional<qint64> milliseconds)
{
    if (!milliseconds)
        return {};
    if (*milliseconds < 1)
        return QStringLiteral("--:--");
    // Part seconds are dropped: 61500 gives 1 and 1, so "1:01".
    return minutesAndSeconds(*milliseconds / 60000, (*milliseconds % 60000) / 1000);
}

QString formatMinutes(qint64 seconds)
{
    const qint64 remainder = ((seconds % 60) + 60) % 60;
    return minutesAndSeconds(seconds / 60, remainder);
}
