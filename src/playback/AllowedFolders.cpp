/*
 * Judges paths in two ways: _isAllowedPath() compares path keys alone, and _isInsideRealFolder()
 * compares a resolved path with the folders as they resolve on disk now. Both take their keys from
 * the same PathRules.
 */
#include "playback/AllowedFolders.h"

#include <QFileInfo>

#include <algorithm>

// Only the address of `rules` is kept, so the rules must outlive this object.
AllowedFolders::AllowedFolders(const QStringList &folders, const PathRules &rules, const QStringList &files)
    : m_rules(&rules)
{
    for (const QString &folder : folders) {
        QString key = rules.absoluteKey(folder);
        if (key.isEmpty())
            continue;
        // The folder's own spelling is kept beside its key because _isInsideRealFolder() has to
        // resolve it on disk.
        m_folders.push_back(folder);
        m_folderKeys.push_back(std::move(key));
    }
    for (const QString &file : files) {
        QString key = rules.absoluteKey(file);
        if (!key.isEmpty())
            m_fileKeys.push_back(std::move(key));
    }
}

bool AllowedFolders::isOneOfTheFiles(const QString &pathKey) const
{
    return std::find(m_fileKeys.cbegin(), m_fileKeys.cend(), pathKey) != m_fileKeys.cend();
}

bool AllowedFolders::_isAllowedPath(const QString &path) const
{
    const QString pathKey = m_rules->absoluteKey(path);
    if (pathKey.isEmpty())
        return false;
    return isOneOfTheFiles(pathKey)
           || std::any_of(m_folderKeys.cbegin(), m_folderKeys.cend(), [&](const QString &folderKey) {
                  return m_rules->isSameOrInside(pathKey, folderKey);
              });
}

bool AllowedFolders::_isInsideRealFolder(const QString &realPath) const
{
    const QString pathKey = m_rules->absoluteKey(realPath);
    if (pathKey.isEmpty())
        return false;
    if (isOneOfTheFiles(pathKey))
        return true;
    return std::any_of(m_folders.cbegin(), m_folders.cend(), [&](const QString &folder) {
        // Resolved at each request: a folder's link may be changed at any time.
        const QString realFolderKey = m_rules->absoluteKey(QFileInfo(folder).canonicalFilePath());
        // A folder that does not exist has no canonical path and so admits nothing.
        return !realFolderKey.isEmpty() && m_rules->isSameOrInside(pathKey, realFolderKey);
    });
}
