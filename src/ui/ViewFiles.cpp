#include "ui/ViewFiles.h"

#include <QFile>

QUrl ViewFiles::find(const QString &relativePath)
{
    const QString resource = QStringLiteral(":/Lumetra/qml/") + relativePath;
    // A resource lookup: compiled-in data, no disk access.
    if (relativePath.contains(QStringLiteral("..")) || !QFile::exists(resource))
        return {};
    return QUrl(QStringLiteral("qrc") + resource);
}
