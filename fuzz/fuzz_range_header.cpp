// The audio server's "Range" parser. A range it finds must be the one written in the header: the
// same range written plainly reads back equal.
#include "FuzzCheck.h"

#include "playback/AudioFileServer.h"

#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view header(reinterpret_cast<const char *>(data), size);
    const std::optional<AudioFileServer::ByteRange> range = AudioFileServer::_firstByteRange(header);
    if (!range)
        return 0;
    fuzzCheck(header.find("bytes=") != std::string_view::npos, "a range comes from a \"bytes=\" value");
    std::string plain = "bytes=" + std::to_string(range->start) + "-";
    if (range->end)
        plain += std::to_string(*range->end);
    const std::optional<AudioFileServer::ByteRange> again = AudioFileServer::_firstByteRange(plain);
    fuzzCheck(again && again->start == range->start && again->end == range->end, "a range written plainly reads back");
    return 0;
}
