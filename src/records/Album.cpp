/*
 * Converts an album to and from JSON. An absent cover or id is written as null and reads back as
 * absent, while a missing or non-text name or artist text makes fromJson throw, so no partly
 * filled album is returned.
 */
#include "records/Album.h"

using namespace JsonFields;

Json Album::toJson() const
{
    Json json = Json::object();
    json["albumName"] = albumName.toStdString();
    json["artistNames"] = artistNames.toStdString();
    json["albumArt"] = text(albumArt);
    json["albumId"] = integer(albumId);
    return json;
}

Album Album::fromJson(const Json &value)
{
    const Json &object = requireObject(value, "An album");
    Album album;
    album.albumName = requiredText(object, "albumName");
    album.artistNames = requiredText(object, "artistNames");
    album.albumArt = optionalText(object, "albumArt");
    album.albumId = optionalInteger(object, "albumId");
    return album;
}
