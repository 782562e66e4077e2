/*
 * Decides by name and size alone whether a file is taken; the content is not read.
 * isSupportedFile() builds on hasSupportedExtension(), which looks up the result of extensionOf().
 */
#include "library/SupportedAudio.h"

#include <QStringList>

namespace SupportedAudio {

QString extensionOf(const QString &path)
{
    // Only the last path part counts: "/m/live.set/song" has no extension, and
    // "/m/live.set/a.flac" gives ".FLAC".
    const QStringView name = QStringView(path).mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot).toString().toUpper() : QString();
}

bool hasSupportedExtension(const QString &path)
{
    static const QStringList supported = {
        QStringLiteral(".OGG"), QStringLiteral(".OGA"), QStringLiteral(".OGX"), QStringLiteral(".AAC"),
        QStringLiteral(".M4A"), QStringLiteral(".MP3"), QStringLiteral(".WMA"), QStringLiteral(".WAV"),
        QStringLiteral(".AIFF"), QStringLiteral(".FLAC"), QStringLiteral(".OPUS"),
    };
    const QString extension = extensionOf(path);
    return !extension.isEmpty() && supported.contains(extension);
}

bool isSupportedFile(const QString &path, qint64 size)
{
    return size >= 1 && hasSupportedExtension(path);
}
}
