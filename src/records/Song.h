#pragma once

#include "records/Json.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// One audio file of the library. Shared, never copied, by the lists that hold it: two records are
// "the same" only as the same object; one song in two records is recognised by `path`.
struct Song
{
    QString trackName;
    std::optional<QString> artistNames;
    std::optional<QString> albumName;
    std::optional<qint64> albumId;
    std::optional<qint64> trackNumber;
    std::optional<qint64> trackDuration; // milliseconds
    QString path;
    std::optional<QString> genre;
    std::optional<QString> imageUrl;
    std::optional<QString> smallImageUrl;
    std::optional<QString> platform;

    // The artists one by one: the comma-separated parts of `artistNames`, trimmed, blanks left out.
    QStringList artistParts() const;

    Json toJson() const;
    static Song fromJson(const Json &value); // throws JsonFormatError
};

using SongPtr = std::shared_ptr<Song>;
using SongList = std::vector<SongPtr>;
using SongListPtr = std::shared_ptr<SongList>;

// The first record of `songs` for the file at `path` ("the same song"), or end().
SongList::iterator findByPath(SongList &songs, const QString &path);
SongList::const_iterator findByPath(const SongList &songs, const QString &path);
