// The metadata cache file as a library build reads it; a file it decodes whole must survive the
// build's own save unchanged, and a failed decode keeps no entries.
#include "FuzzCheck.h"

#include "library/MetadataCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const MetadataCacheFile::Contents contents = MetadataCacheFile::decode(fuzzBytes(data, size));
    fuzzCheck(contents.decoded || contents.items.empty(), "an undecoded file yields no entries");
    fuzzCheck(contents.decoded || contents.error, "an undecoded file says why");
    if (!contents.decoded || contents.error)
        return 0;
    const QByteArray saved = MetadataCacheFile::serialize(contents.items);
    const MetadataCacheFile::Contents again = MetadataCacheFile::decode(saved);
    fuzzCheck(again.decoded && !again.error, "a saved cache decodes");
    fuzzCheck(MetadataCacheFile::serialize(again.items) == saved, "a saved cache reads back the same");
    return 0;
}
