#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// Turns an artwork text (a local path, a "file" URI or a web address) into what an image view
// loads. It holds nothing, so QML makes its own instance.
class ArtworkSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A file URL for an absolute path or a "file" URI naming one; the address itself for an
    // "http" or "https" URL with a host; otherwise an empty URL, which means "show the placeholder".
    Q_INVOKABLE QUrl sourceFor(const QString &artwork) const;
};
