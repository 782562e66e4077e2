/*
 * Tells whether a path lies in one of the given folders, comparing keys made by the path rules,
 * which must outlive this object.
 */
#include "services/AllowedFolders.h"

#include <algorithm>

AllowedFolders::AllowedFolders(const QStringList &folders, const PathRules &rules) : m_rules(&rules)
{
    for (const QString &folder : folders) {
        QString key = rules.absoluteKey(folder);
        if (!key.isEmpty())
            m_folderKeys.push_back(std::move(key));
    }
}

bool AllowedFolders::_isAllowedPath(const QString &path) const
{
    const QString pathKey = m_rules->absoluteKey(path);
    // A path without a key is refused, and with no folder keys every path is.
    if (pathKey.isEmpty())
        return false;
    return std::any_of(m_folderKeys.cbegin(), m_folderKeys.cend(), [&](const QString &folderKey) {
        return m_rules->isSameOrInside(pathKey, folderKey);
    });
}
