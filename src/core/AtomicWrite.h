#pragma once

#include <QByteArray>
#include <QString>

// Replaces `path` with `contents` so that a crash at any moment leaves either the old file or the
// new one whole: the bytes go to `path` + ".tmp", are flushed and synced, then renamed over the
// target. Throws std::runtime_error with a readable message on failure; the target is untouched.
void atomicWrite(const QString &path, const QByteArray &contents);
