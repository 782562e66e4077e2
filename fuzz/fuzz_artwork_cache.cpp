// The artwork caches (artworks.json, artistImages.json) as the artwork service loads them; what
// loads must survive the cache's own save unchanged.
#include "FuzzCheck.h"

#include "artwork/JsonMapCache.h"
#include "records/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    JsonMapCache::Entries entries;
    try {
        entries = JsonMapCache::decode(fuzzBytes(data, size));
    } catch (const JsonFormatError &) {
        return 0;
    }
    const QByteArray saved = JsonMapCache::encode(entries);
    fuzzCheck(JsonMapCache::decode(saved) == entries, "a saved cache reads back the same entries");
    return 0;
}
