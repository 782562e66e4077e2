/*
 * Converts song records to and from JSON, splits their artist text and finds them by path. Reading
 * insists on the track name and the path; the remaining fields may be absent and stay empty
 * optionals.
 */
#include "records/Song.h"

#include <algorithm>

using namespace JsonFields;

namespace {
template <typename Songs>
auto firstWithPath(Songs &songs, const QString &path)
{
    // Scans from the front, so with duplicate paths the earliest record wins. Being a template, it
    // yields an iterator or a const_iterator to match the list it is given.
    return std::find_if(songs.begin(), songs.end(), [&path](const SongPtr &song) { return song->path == path; });
}
}

SongList::iterator findByPath(SongList &songs, const QString &path)
{
    return firstWithPath(songs, path);
}

SongList::const_iterator findByPath(const SongList &songs, const QString &path)
{
    return firstWithPath(songs, path);
}

QStringList Song::artistParts() const
{
    QStringList parts;
    // Absent and blank artist text both give an empty list. "Ann, ,Bob " splits into "Ann", " "
    // and "Bob ", and ends as "Ann" and "Bob".
    if (artistNames)
        for (const QString &part : artistNames->split(u','))
            if (QString name = part.trimmed(); !name.isEmpty())
                parts.append(std::move(name));
    return parts;
}

Json Song::toJson() const
{
    // Every key is assigned, also for optionals that hold nothing, so the set of keys is the same
    // for all songs.
    Json json = Json::object();
    json["trackName"] = trackName.toStdString();
    json["artistNames"] = text(artistNames);
    json["albumName"] = text(albumName);
    json["albumId"] = integer(albumId);
    json["trackNumber"] = integer(trackNumber);
    json["trackDuration"] = integer(trackDuration);
    json["path"] = path.toStdString();
    json["genre"] = text(genre);
    json["imageUrl"] = text(imageUrl);
    json["smallImageUrl"] = text(smallImageUrl);
    json["platform"] = text(platform);
    return json;
}

Song Song::fromJson(const Json &value)
{
    const Json &object = requireObject(value, "A song");
    Song song;
    song.trackName = requiredText(object, "trackName");
    song.artistNames = optionalText(object, "artistNames");
    song.albumName = optionalText(object, "albumName");
    // Uses another reader than the two integers below; keep that difference when editing these
    // lines.
    song.albumId = optionalTruncatedNumber(object, "albumId");
    song.trackNumber = optionalInteger(object, "trackNumber");
    song.trackDuration = optionalInteger(object, "trackDuration");
    song.path = requiredText(object, "path");
    song.genre = optionalText(object, "genre");
    song.imageUrl = optionalLocation(object, "imageUrl");
    song.smallImageUrl = optionalLocation(object, "smallImageUrl");
    song.platform = optionalText(object, "platform");
    return song;
}
