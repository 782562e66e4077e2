#pragma once

#include "core/PathRules.h"

#include <QString>
#include <QStringList>

#include <vector>

// The library's folders, and the files opened from outside them, as the audio server judges request
// paths against them. Built whole on the UI thread and never changed afterwards, so the server thread
// can read it without a lock.
class AllowedFolders
{
public:
    // `files` are real paths (every link resolved): each admits that one file and nothing beside it.
    explicit AllowedFolders(const QStringList &folders, const PathRules &rules = PathRules::host(),
                            const QStringList &files = {});

    // True when `path`, with "." and ".." resolved, is one of the folders or lies below one, or is
    // one of the files. Relative and empty paths are never allowed.
    bool _isAllowedPath(const QString &path) const;
    // True when `realPath` (a path with every link resolved) lies in the resolved place of one of
    // the folders, or is one of the files: a link inside a folder cannot lead out of it, a link put
    // in a file's place cannot lead anywhere, while a folder that is itself a link still holds its
    // files. Reads the disk; call it off the UI thread.
    bool _isInsideRealFolder(const QString &realPath) const;

private:
    bool isOneOfTheFiles(const QString &pathKey) const;

    const PathRules *m_rules;
    std::vector<QString> m_folders;
    std::vector<QString> m_folderKeys;
    std::vector<QString> m_fileKeys;
};
