/*
 * Works on path text alone, without touching the file system, so links stay unresolved and either
 * rule set can run on either platform. normalize() cuts off the root that rootLength() measures
 * and resolves the remaining steps on a list. absoluteKey() chains normalize(), isAbsolute() and
 * comparisonKey() into the form isSameOrInside() needs for both arguments, since that one compares
 * plain text.
 */
#include "core/PathRules.h"

#include <QStringList>

const PathRules &PathRules::windows()
{
    static const PathRules rules(Flavor::Windows);
    return rules;
}

const PathRules &PathRules::posix()
{
    static const PathRules rules(Flavor::Posix);
    return rules;
}

const PathRules &PathRules::host()
{
#ifdef Q_OS_WIN
    return windows();
#else
    return posix();
#endif
}

QChar PathRules::separator() const
{
    return m_flavor == Flavor::Windows ? QChar(u'\\') : QChar(u'/');
}

Qt::CaseSensitivity PathRules::caseSensitivity() const
{
    return m_flavor == Flavor::Windows ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Length of the root prefix of an already separator-unified path: "\\server\share\", "C:\", "C:", "\" or "/".
int PathRules::rootLength(const QString &path) const
{
    if (m_flavor == Flavor::Posix)
        return path.startsWith(u'/') ? 1 : 0;

    if (path.startsWith(QLatin1String("\\\\"))) {
        const int serverEnd = path.indexOf(u'\\', 2);
        if (serverEnd < 0)
            return int(path.size());
        const int shareEnd = path.indexOf(u'\\', serverEnd + 1);
        return shareEnd < 0 ? int(path.size()) : shareEnd + 1;
    }
    // "C:" without a backslash means the current folder of that drive, so its root is 2 long, not
    // 3, and isAbsolute() turns it down.
    if (path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter())
        return (path.size() >= 3 && path.at(2) == u'\\') ? 3 : 2;
    return path.startsWith(u'\\') ? 1 : 0;
}

QString PathRules::normalize(const QString &path) const
{
    if (path.isEmpty())
        return {};
    QString unified = path;
    if (m_flavor == Flavor::Windows)
        unified.replace(u'/', u'\\');
    const QChar sep = separator();

    const int rootLen = rootLength(unified);
    QString root = unified.left(rootLen);
    // Nothing lies above a rooted start, so a surplus ".." is dropped there; "C:" is not rooted
    // and "C:..\a" keeps its step.
    const bool rooted = rootLen > 0 && (root.endsWith(sep) || root.startsWith(QString(2, sep)));

    QStringList kept;
    const auto segments = QStringView(unified).mid(rootLen).split(sep, Qt::SkipEmptyParts);
    for (const auto segment : segments) {
        if (segment == u".")
            continue;
        if (segment == u"..") {
            // In the relative "a/../../b" the first ".." removes "a" and the second is kept,
            // giving "../b"; a kept ".." must not be removed by the next one.
            if (!kept.isEmpty() && kept.last() != QLatin1String(".."))
                kept.removeLast();
            else if (!rooted)
                kept.append(QStringLiteral(".."));
            continue;
        }
        kept.append(segment.toString());
    }
    QString joined = kept.join(sep);
    // A first step such as "C:" would read as a drive once the "." before it is gone.
    if (root.isEmpty())
        return rootLength(joined) > 0 ? QStringLiteral(".") + sep + joined : joined;
    if (!root.endsWith(sep) && !joined.isEmpty() && root.startsWith(QString(2, sep)))
        root += sep;
    return root + joined;
}

bool PathRules::isAbsolute(const QString &path) const
{
    QString unified = path;
    if (m_flavor == Flavor::Windows)
        unified.replace(u'/', u'\\');
    const int rootLen = rootLength(unified);
    if (m_flavor == Flavor::Posix)
        return rootLen == 1;
    // A drive letter with a backslash, or a UNC share.
    return rootLen >= 3 || unified.startsWith(QLatin1String("\\\\"));
}

QString PathRules::comparisonKey(const QString &path) const
{
    return m_flavor == Flavor::Windows ? path.toLower() : path;
}

QString PathRules::absoluteKey(const QString &path) const
{
    if (path.isEmpty())
        return {};
    const QString normalized = normalize(path);
    if (normalized.isEmpty() || !isAbsolute(normalized))
        return {};
    return comparisonKey(normalized);
}

bool PathRules::isSameOrInside(const QString &pathKey, const QString &folderKey) const
{
    // absoluteKey() gives an empty key for a relative folder; without this test the prefix would
    // be a lone separator, which under POSIX rules admits every absolute path.
    if (folderKey.isEmpty())
        return false;
    if (pathKey == folderKey)
        return true;
    // The closing separator keeps "/music2" from counting as inside "/music"; a root such as "/"
    // already ends in one.
    const QString prefix = folderKey.endsWith(separator()) ? folderKey : folderKey + separator();
    return pathKey.startsWith(prefix);
}
