#include "desktop/OpenRequest.h"

#include "library/SupportedAudio.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace OpenRequest {
QString uriOfArgument(const QString &argument, const QString &workingFolder)
{
    // "C:" or "a:b" in a file name would read as a scheme: only a scheme with "//" or "file:" is one.
    const QUrl url(argument, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty() && (argument.contains(QLatin1String("://")) || url.isLocalFile()))
        return argument;
    return QString::fromLatin1(
        QUrl::fromLocalFile(QDir::cleanPath(QDir(workingFolder).absoluteFilePath(argument))).toEncoded());
}

LocalPaths localPathsOf(const QStringList &uris)
{
    LocalPaths result;
    for (const QString &uri : uris) {
        const QUrl url(uri, QUrl::StrictMode);
        const bool onThisMachine = url.host().isEmpty() || url.host() == QLatin1String("localhost");
        // Qt reads "file://localhost/a" as a share on the machine "localhost"; it is this one.
        const QString path = url.isValid() && url.isLocalFile() && onThisMachine ? url.path(QUrl::FullyDecoded) : QString();
        if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0)))
            result.errors.append(QStringLiteral("Cannot open %1: Lumetra plays files on this computer only").arg(uri));
        else
            result.paths.append(QDir::cleanPath(path));
    }
    return result;
}

PlayableFiles playableFilesOf(const QStringList &paths)
{
    PlayableFiles result;
    for (const QString &path : paths) {
        const QFileInfo file(path);
        // What is served and played is the file a link leads to, so its name is the one judged.
        const QString realPath = file.canonicalFilePath();
        QString problem;
        if (!file.exists())
            problem = QStringLiteral("no such file");
        else if (!file.isFile())
            problem = QStringLiteral("not a file");
        else if (!SupportedAudio::isSupportedFile(realPath, file.size()))
            problem = file.size() == 0 ? QStringLiteral("the file is empty") : QStringLiteral("not an audio file Lumetra plays");
        if (problem.isEmpty())
            result.realPaths.append(realPath);
        else
            result.errors.append(QStringLiteral("Cannot open %1: %2").arg(path, problem));
    }
    return result;
}
}
