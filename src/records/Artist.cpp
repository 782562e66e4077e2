/*
 * Converts an artist to and from JSON. Only the name is required; an empty image location reads as
 * absent, and a song count with a fraction, such as 3.5, makes fromJson throw.
 */
#include "records/Artist.h"

using namespace JsonFields;

Json Artist::toJson() const
{
    Json json = Json::object();
    json["name"] = name.toStdString();
    json["imageUrl"] = text(imageUrl);
    json["totalSongs"] = integer(totalSongs);
    return json;
}

Artist Artist::fromJson(const Json &value)
{
    const Json &object = requireObject(value, "An artist");
    Artist artist;
    artist.name = requiredText(object, "name");
    artist.imageUrl = optionalLocation(object, "imageUrl");
    artist.totalSongs = optionalInteger(object, "totalSongs");
    return artist;
}
