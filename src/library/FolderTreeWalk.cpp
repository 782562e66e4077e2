/*
 * Walks a folder tree with the standard recursive iterator and hands each entry to the caller's
 * callback as a kind, a path and, for regular files, a size. File system errors are collected in
 * error codes and returned as text.
 */
#include "library/FolderTreeWalk.h"

#include <QFile>

#include <filesystem>

namespace fs = std::filesystem;

namespace FolderTreeWalk {
namespace {
QString describe(const std::error_code &error, const fs::path &path)
{
    return QStringLiteral("%1, path = '%2'")
        .arg(QString::fromLocal8Bit(error.message()), QFile::decodeName(path.native().c_str()));
}
}

std::optional<QString> walk(const QString &root, const std::function<bool(const Entry &)> &visit)
{
    const fs::path rootPath(QFile::encodeName(root).toStdString());
    std::error_code error;
    fs::recursive_directory_iterator entries(rootPath, fs::directory_options::skip_permission_denied, error);
    if (error)
        return describe(error, rootPath);
    for (const fs::recursive_directory_iterator end; entries != end; entries.increment(error)) {
        if (error)
            return describe(error, rootPath);
        const fs::directory_entry &entry = *entries;
        // The status is the link's own, not its target's, so a link to a folder or file is
        // reported as Other.
        const fs::file_status status = entry.symlink_status(error);
        if (error)
            return describe(error, entry.path());
        Entry visited{Kind::Other, QFile::decodeName(entry.path().native().c_str())};
        if (fs::is_directory(status)) {
            visited.kind = Kind::Folder;
        } else if (fs::is_regular_file(status)) {
            visited.kind = Kind::File;
            visited.size = qint64(entry.file_size(error));
            if (error)
                return describe(error, entry.path());
        }
        if (!visit(visited))
            break;
    }
    // A failed increment turns the iterator into the end iterator, which leaves the loop without
    // another pass, so that error is seen here.
    if (error)
        return describe(error, rootPath);
    return std::nullopt;
}
}
