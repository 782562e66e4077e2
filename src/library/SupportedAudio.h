#pragma once

#include <QString>

// Which files the library takes: a supported extension (compared upper-cased) and at least 1 byte.
namespace SupportedAudio {
// From the last "." of the file name, dot included, upper-cased; empty when the name has no dot
// or its only dot is its first character.
QString extensionOf(const QString &path);
bool hasSupportedExtension(const QString &path);
bool isSupportedFile(const QString &path, qint64 size);
}
