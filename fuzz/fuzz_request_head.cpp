// The audio server's request head reader. A head it accepts has a token for a method, a target
// without spaces or control characters, and field names in lower case; none of its values holds a
// line end, so no field can smuggle a second request.
#include "FuzzCheck.h"

#include "playback/http/HttpRequestHead.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<HttpRequestHead> head = HttpRequestHead::parse(text);
    if (!head)
        return 0;
    fuzzCheck(!head->method.empty() && head->method.find_first_of(" \r\n") == std::string::npos, "a method is a token");
    fuzzCheck(!head->target.empty()
                  && std::none_of(head->target.begin(), head->target.end(),
                                  [](char c) { return static_cast<unsigned char>(c) <= 0x20; }),
              "a target has no space or control character");
    fuzzCheck(head->minorVersion == 0 || head->minorVersion == 1, "only HTTP/1.0 and HTTP/1.1");
    for (const auto &[name, value] : head->fields) {
        fuzzCheck(std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }),
                  "field names are lower case");
        fuzzCheck(value.find_first_of("\r\n") == std::string::npos, "a value holds no line end");
    }
    head->keepsAlive();
    head->contentLength();
    return 0;
}
