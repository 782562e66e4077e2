// The playlists file as the playlist store reads it; what it accepts must survive the store's
// own save (one array of the playlists' JSON forms) unchanged.
#include "FuzzCheck.h"

#include "records/Playlist.h"

namespace {
QByteArray encode(const std::vector<PlaylistPtr> &playlists)
{
    Json document = Json::array();
    for (const auto &playlist : playlists)
        document.push_back(playlist->toJson());
    return JsonFields::dump(document);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<PlaylistPtr> playlists;
    try {
        playlists = decodePlaylists(fuzzBytes(data, size));
    } catch (const JsonFormatError &) {
        return 0;
    }
    const QByteArray saved = encode(playlists);
    fuzzCheck(encode(decodePlaylists(saved)) == saved, "a saved playlists file reads back the same");
    return 0;
}
