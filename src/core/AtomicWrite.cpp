/*
 * Replaces a file as a whole: the contents go to a temporary file beside it, are forced to disk
 * and are then renamed over the target. Until the rename the target keeps its old contents, and
 * failures are thrown as std::runtime_error.
 */
#include "core/AtomicWrite.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace {
[[noreturn]] void fail(const QString &what, const QString &path, const QString &reason)
{
    throw std::runtime_error(QStringLiteral("%1 %2: %3").arg(what, path, reason).toStdString());
}
}

void atomicWrite(const QString &path, const QByteArray &contents)
{
    // In the same folder, because rename() cannot move a file across file systems.
    const QString tmpPath = path + QStringLiteral(".tmp");
    {
        QFile tmp(tmpPath);
        if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(QStringLiteral("Cannot open"), tmpPath, tmp.errorString());
        if (tmp.write(contents) != contents.size() || !tmp.flush()) {
            const QString reason = tmp.errorString();
            tmp.close();
            QFile::remove(tmpPath);
            fail(QStringLiteral("Cannot write"), tmpPath, reason);
        }
        // flush() has handed Qt's buffer to the system; fsync() then waits for the disk, so the
        // rename cannot expose unwritten data.
        if (::fsync(tmp.handle()) != 0) {
            // Read before close() and remove(), which may change errno.
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            tmp.close();
            QFile::remove(tmpPath);
            fail(QStringLiteral("Cannot sync"), tmpPath, reason);
        }
    }
    if (std::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(tmpPath);
        fail(QStringLiteral("Cannot replace"), path, reason);
    }
}
