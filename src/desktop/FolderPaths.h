#pragma once

#include <QObject>
#include <QUrl>

// What the folder picker's path field needs of the file system: a typed or pasted folder read as
// a user means it ("~/Music", a file manager's "file://" link, a quoted path, a path relative to the
// folder shown), and a folder's path as the field shows it.
class FolderPaths : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl home READ home CONSTANT)

public:
    using QObject::QObject;

    QUrl home() const;
    // The folder that `typed` names, seen from `shown`; an empty URL when it names no folder.
    Q_INVOKABLE QUrl folderAt(const QString &typed, const QUrl &shown) const;
    Q_INVOKABLE QString pathOf(const QUrl &folder) const;
};
