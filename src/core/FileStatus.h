#pragma once

#include <QString>

// A file's modification time and size as the library records them.
struct FileStatus
{
    bool exists = false;
    qint64 mtimeMs = 0; // whole milliseconds since 1970-01-01 UTC, rounded down
    qint64 size = 0;

    // Blocks on the file system: call it off the UI thread for many files. 0 and 0 when absent.
    static FileStatus of(const QString &path);
};
