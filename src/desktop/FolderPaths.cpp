/*
 * Reads typed text in steps: trim, strip one pair of matching quotes, expand a file link or a
 * leading ~, make it absolute and check the disk. The order matters, since a quoted "~/Music" must
 * lose its quotes before ~ is recognised.
 */
#include "desktop/FolderPaths.h"

#include <QDir>
#include <QFileInfo>

QUrl FolderPaths::home() const
{
    return QUrl::fromLocalFile(QDir::homePath());
}

QUrl FolderPaths::folderAt(const QString &typed, const QUrl &shown) const
{
    QString text = typed.trimmed();
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.sliced(1, text.size() - 2);
    if (text.startsWith(QLatin1String("file:")))
        text = QUrl(text).toLocalFile();
    else if (text == u'~' || text.startsWith(QLatin1String("~/")))
        text = QDir::homePath() + text.sliced(1);
    if (text.isEmpty())
        return {};
    // An absolute text ignores the shown folder; with /home/a shown, "../b" gives /home/b.
    const QString path = QDir::cleanPath(QDir(shown.toLocalFile()).absoluteFilePath(text));
    return QFileInfo(path).isDir() ? QUrl::fromLocalFile(path) : QUrl();
}

QString FolderPaths::pathOf(const QUrl &folder) const
{
    return QDir::toNativeSeparators(folder.toLocalFile());
}
