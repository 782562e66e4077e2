/*
 * Encodes the line as UTF-8 for printf, then empties stdout's buffer.
 */
#include "app/HookReport.h"

#include <cstdio>

void HookReport::print(const char *hook, const QString &line)
{
    std::printf("%s: %s\n", hook, line.toUtf8().constData());
    std::fflush(stdout);
}
