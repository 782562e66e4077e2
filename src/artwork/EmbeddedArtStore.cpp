/*
 * Each picture goes to a ".part" file first and is then renamed, on a pool of one thread; the
 * awaiting coroutine turns the error text that comes back into an exception.
 */
#include "artwork/EmbeddedArtStore.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QtConcurrent>

#include <stdexcept>

namespace {
// Returns an error text, empty on success. The bytes reach the final name only whole.
QString writeOnce(const QString &path, const QByteArray &bytes)
{
    if (QFile::exists(path))
        return {};
    const QString partPath = path + QStringLiteral(".part");
    QFile part(partPath);
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return part.errorString();
    // A full disk may show only when the buffer is flushed, so a complete write() alone proves
    // nothing.
    if (part.write(bytes) != bytes.size() || !part.flush()) {
        // Taken first, because closing the file clears its error.
        const QString reason = part.errorString();
        part.close();
        part.remove();
        return reason;
    }
    part.close();
    if (!part.rename(path)) {
        const QString reason = part.errorString();
        part.remove();
        return reason;
    }
    return {};
}
}

EmbeddedArtStore::EmbeddedArtStore()
{
    m_writer.setMaxThreadCount(1);
}

QString EmbeddedArtStore::fileNameFor(const QString &artworkKey)
{
    // 80 characters carry the first 60 bytes of the key, so "=" padding shows only for keys
    // shorter than that.
    const QByteArray encoded = artworkKey.toUtf8().toBase64(QByteArray::Base64UrlEncoding).left(80);
    return QString::fromLatin1(encoded) + QStringLiteral(".art");
}

QCoro::Task<QString> EmbeddedArtStore::store(QString fileName, QByteArray bytes)
{
    const QString path = QDir(m_folder).filePath(fileName);
    const QString error = co_await QtConcurrent::run(&m_writer, writeOnce, path, bytes);
    if (!error.isEmpty())
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, error).toStdString());
    co_return path;
}
