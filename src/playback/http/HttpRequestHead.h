#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The request line and header fields of one HTTP/1.x request, as the client sent them.
struct HttpRequestHead
{
    std::string method;
    std::string target; // undecoded
    int minorVersion = 1; // HTTP/1.<minorVersion>
    std::vector<std::pair<std::string, std::string>> fields; // names lower-cased, values trimmed

    // The first field of that name (lower case); none when absent.
    std::optional<std::string_view> field(std::string_view lowerName) const;
    // Whether the connection may carry another request after this one.
    bool keepsAlive() const;
    // The body's length from Content-Length; none when the field is missing, malformed or repeated
    // with another value.
    std::optional<unsigned long long> contentLength() const;
    bool hasChunkedBody() const;

    // Reads `head`: everything before the blank line that ends it. None when it is not a request.
    static std::optional<HttpRequestHead> parse(std::string_view head);
};
