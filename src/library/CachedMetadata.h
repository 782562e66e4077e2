#pragma once

#include "records/Json.h"

#include <QString>

#include <optional>

struct MediaTags;

// What the library remembers of one file between builds; valid while the file's modification
// time in milliseconds equals `mtimeMs`.
struct _CachedMetadata
{
    QString path;
    qint64 mtimeMs = 0;
    QString trackName; // already defaulted to the file name without extension
    std::optional<QString> artistNames;
    std::optional<QString> albumName;
    std::optional<qint64> trackDuration;
    std::optional<QString> genre;

    Json toJson() const;
    static _CachedMetadata fromJson(const Json &value); // throws JsonFormatError
    static _CachedMetadata fromMetadata(const std::optional<QString> &albumName, const std::optional<QString> &genre,
                                        const MediaTags &tags, qint64 mtimeMs, const QString &path);
    _CachedMetadata copyWith(const std::optional<QString> &albumName, const std::optional<qint64> &trackDuration) const;
};

// Naming helpers shared by the cache and the songs made from tags.
namespace TrackNaming {
// The last path component without its extension (from its last "."; a leading dot is no extension).
QString fileNameWithoutExtension(const QString &path);
// The tag title, or the file name when the title is absent or "".
QString titleOrFileName(const std::optional<QString> &title, const QString &path);
// The track artists joined with ", "; none when the tags have no artist list.
std::optional<QString> joinedArtists(const MediaTags &tags);
// The text before the first ",".
QString firstArtistOf(const QString &artistNames);
}
