#pragma once

#include "records/Json.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One album, derived from the songs; matched by `albumName` together with `artistNames`.
struct Album
{
    QString albumName;
    QString artistNames;
    std::optional<QString> albumArt;
    std::optional<qint64> albumId;

    Json toJson() const;
    static Album fromJson(const Json &value); // throws JsonFormatError
};

using AlbumPtr = std::shared_ptr<Album>;
using AlbumList = std::vector<AlbumPtr>;
