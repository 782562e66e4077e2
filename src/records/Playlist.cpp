/*
 * Turns playlists into JSON and back, each song nested as a whole object through Song's own
 * conversion. Decoding runs from the outer array to each playlist and on to each song, and an
 * exception at one depth abandons the whole result. Type names come from Qt's meta-enum, so
 * renaming an enumerator changes what is written and what is recognised.
 */
#include "records/Playlist.h"

#include <QMetaEnum>

using namespace JsonFields;

QString playlistTypeName(PlaylistType type)
{
    // A value without an enumerator has no key; valueToKey() then answers null and the name is
    // empty.
    return QString::fromLatin1(QMetaEnum::fromType<PlaylistType>().valueToKey(int(type)));
}

namespace {
PlaylistType playlistTypeNamed(const Json &name)
{
    const QMetaEnum types = QMetaEnum::fromType<PlaylistType>();
    // get_ref() throws on a value that is not a string, so a number or null must skip the loop and
    // take the fallback below.
    if (name.is_string())
        for (int index = 0; index < types.keyCount(); ++index)
            if (name.get_ref<const std::string &>() == types.key(index))
                return PlaylistType(types.value(index));
    return PlaylistType::playlist;
}
}

Json Playlist::toJson() const
{
    Json songs = Json::array();
    for (const auto &song : *songList)
        songs.push_back(song->toJson());
    Json json = Json::object();
    json["name"] = name.toStdString();
    json["songList"] = std::move(songs);
    json["type"] = playlistTypeName(type).toStdString();
    return json;
}

Playlist Playlist::fromJson(const Json &value)
{
    const Json &object = requireObject(value, "A playlist");
    Playlist playlist;
    playlist.name = requiredText(object, "name");
    const auto songs = object.find("songList");
    // The key is required, yet an empty array is accepted and gives a playlist without songs.
    if (songs == object.end() || !songs->is_array())
        throw JsonFormatError("\"songList\" must be an array");
    playlist.songList->reserve(songs->size());
    // Each entry becomes a new record: a song listed in two playlists is two objects after
    // loading, equal only by path.
    for (const auto &song : *songs)
        playlist.songList->push_back(std::make_shared<Song>(Song::fromJson(song)));
    const auto type = object.find("type");
    playlist.type = type == object.end() ? PlaylistType::playlist : playlistTypeNamed(*type);
    return playlist;
}

std::vector<PlaylistPtr> decodePlaylists(const QByteArray &json)
{
    const Json document = JsonFields::parse(json);
    if (!document.is_array())
        throw JsonFormatError("The playlists file must hold an array");
    std::vector<PlaylistPtr> playlists;
    playlists.reserve(document.size());
    for (const auto &entry : document)
        playlists.push_back(std::make_shared<Playlist>(Playlist::fromJson(entry)));
    return playlists;
}
