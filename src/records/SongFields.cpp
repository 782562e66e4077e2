/*
 * Gives views one way to read a song: by field number, with the field's name or its value, or as a
 * map of all fields. The enum drives everything, with count as the end marker rather than a field.
 */
#include "records/SongFields.h"

#include "core/Formatters.h"

namespace SongFields {
namespace {
QVariant optional(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}
}

QByteArray name(Field field)
{
    // Indexed by the enum, so the order must match Field exactly, and the argument must be below
    // count.
    static const char *const names[count] = {"trackName", "artistNames", "albumName", "trackDuration", "durationText",
                                             "path",      "genre",       "imageUrl",  "platform"};
    return names[field];
}

QVariant value(const Song &song, Field field)
{
    switch (field) {
    case trackName:
        return song.trackName;
    case artistNames:
        return optional(song.artistNames);
    case albumName:
        return optional(song.albumName);
    case trackDuration:
        return song.trackDuration ? QVariant(*song.trackDuration) : QVariant();
    case durationText:
        // Not stored in the song: made from trackDuration at each read.
        return formatDuration(song.trackDuration);
    case path:
        return song.path;
    case genre:
        return optional(song.genre);
    case imageUrl:
        return optional(song.imageUrl);
    case platform:
        return optional(song.platform);
    case count:
        break;
    }
    return {};
}

QVariantMap map(const Song &song)
{
    QVariantMap fields;
    // Absent values are inserted too, as invalid variants, so every name is present as a key.
    for (int field = 0; field < count; ++field)
        fields.insert(QString::fromLatin1(name(Field(field))), value(song, Field(field)));
    return fields;
}
}
