#pragma once

#include "records/Song.h"

#include <QByteArray>
#include <QVariant>
#include <QVariantMap>

// The fields of a song as views read them: list-model roles and the player's current song.
namespace SongFields {
enum Field { trackName, artistNames, albumName, trackDuration, durationText, path, genre, imageUrl, platform, count };

QByteArray name(Field field);
// An absent value reads as an undefined QVariant.
QVariant value(const Song &song, Field field);
QVariantMap map(const Song &song);
}
