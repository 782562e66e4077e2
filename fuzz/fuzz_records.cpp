// The strict record readers, on a parsed document and on every element of its arrays, as the
// library file ({"allSongList": [...], "artistList": [...], "albums": [...]}) and the playlists
// hold them. What a reader accepts must come back unchanged through its writer.
#include "FuzzCheck.h"

#include "records/Album.h"
#include "records/Artist.h"
#include "records/Playlist.h"
#include "records/Song.h"

namespace {
template <typename Record>
void readAndRewrite(const Json &value)
{
    try {
        const Json written = Record::fromJson(value).toJson();
        const QByteArray text = JsonFields::dump(written);
        fuzzCheck(JsonFields::dump(Record::fromJson(JsonFields::parse(text)).toJson()) == text,
                  "a record read back from its own JSON writes the same JSON");
    } catch (const JsonFormatError &) {
    }
}

void readAsEveryRecord(const Json &value)
{
    readAndRewrite<Song>(value);
    readAndRewrite<Album>(value);
    readAndRewrite<Artist>(value);
    readAndRewrite<Playlist>(value);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Json document;
    try {
        document = JsonFields::parse(fuzzBytes(data, size));
    } catch (const JsonFormatError &) {
        return 0;
    }
    readAsEveryRecord(document);
    if (document.is_structured())
        for (const auto &member : document)
            if (member.is_array())
                for (const auto &element : member)
                    readAsEveryRecord(element);
    return 0;
}
