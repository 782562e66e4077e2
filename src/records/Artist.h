#pragma once

#include "records/Json.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One artist: exactly one comma-separated part of some song's `artistNames`; matched by `name`.
struct Artist
{
    QString name;
    std::optional<QString> imageUrl;
    std::optional<qint64> totalSongs;

    Json toJson() const;
    static Artist fromJson(const Json &value); // throws JsonFormatError
};

using ArtistPtr = std::shared_ptr<Artist>;
using ArtistList = std::vector<ArtistPtr>;
