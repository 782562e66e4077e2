/*
 * Takes existence, time and size from one QFileInfo, which caches them.
 */
#include "core/FileStatus.h"

#include <QFileInfo>

FileStatus FileStatus::of(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return {};
    return {true, file.lastModified().toMSecsSinceEpoch(), file.size()};
}
