#pragma once

#include <QString>

// Path operations of one platform family. Windows rules use backslashes, drive letters and UNC
// shares and compare without case; POSIX rules use "/" and compare case-sensitively, because
// lower-casing on a case-sensitive file system would let one folder admit or merge another.
class PathRules
{
public:
    enum class Flavor { Windows, Posix };

    static const PathRules &windows();
    static const PathRules &posix();
    static const PathRules &host();

    Flavor flavor() const { return m_flavor; }
    QChar separator() const;
    Qt::CaseSensitivity caseSensitivity() const;

    // Resolves "." and ".." steps, collapses repeated separators and drops a trailing separator
    // (a root keeps its own). Windows rules also turn every "/" into "\".
    QString normalize(const QString &path) const;
    bool isAbsolute(const QString &path) const;
    // The form two paths are compared in: lower-case under Windows rules, as is under POSIX rules.
    QString comparisonKey(const QString &path) const;
    // Normalised and absolute, in comparison form; empty for an empty or relative path.
    QString absoluteKey(const QString &path) const;
    // True when `path` is `folder` or lies below it (both already in comparison form).
    bool isSameOrInside(const QString &pathKey, const QString &folderKey) const;

private:
    explicit PathRules(Flavor flavor) : m_flavor(flavor) {}
    int rootLength(const QString &path) const;

    Flavor m_flavor;
};
