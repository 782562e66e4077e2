#include "artwork/ArtworkSource.h"

#include "core/PathRules.h"

namespace {
bool isWebScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
}

QUrl ArtworkSource::sourceFor(const QString &artwork) const
{
    const PathRules &paths = PathRules::host();
    // A path is taken before a URL: "C:/covers/a.jpg" also reads as a URL with the scheme "c".
    if (paths.isAbsolute(artwork))
        return QUrl::fromLocalFile(artwork);
    const QUrl url(artwork); // parsing lower-cases the scheme and the host
    if (!url.isValid())
        return {};
    if (url.isLocalFile()) {
        // A relative file URI would be read against the working folder.
        const QString path = url.toLocalFile();
        return paths.isAbsolute(path) ? QUrl::fromLocalFile(path) : QUrl();
    }
    if (isWebScheme(url.scheme()) && !url.host().isEmpty())
        return url;
    return {};
}
