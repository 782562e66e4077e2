#pragma once

#include <QString>

#include <functional>
#include <optional>

// Lists a folder tree the way a library build and the scan estimate walk it: recursively, without
// following links, in the file system's order. Blocking: call it off the UI thread.
namespace FolderTreeWalk {
enum class Kind { Folder, File, Other };

struct Entry
{
    Kind kind;
    QString path;
    qint64 size = 0; // files only
};

// Calls `visit` for every entry below `root` until it returns false. Folders that refuse reading
// are passed over (a disk's "lost+found" must not end the walk); any other failure ends it, and
// its text is returned.
std::optional<QString> walk(const QString &root, const std::function<bool(const Entry &)> &visit);
}
