/*
 * Turns the text of a request head into an HttpRequestHead and answers the questions the server
 * asks about its connection and body. parse() is strict and gives nothing at the first malformed
 * part, so the query methods work on fields already checked. It also lower-cases the names and
 * trims the values, which is why field() and the others can compare names exactly.
 */
#include "playback/http/HttpRequestHead.h"

#include <algorithm>
#include <charconv>

namespace {
constexpr std::string_view lineEnd = "\r\n";

bool isTokenChar(char c)
{
    static constexpr std::string_view marks = "!#$%&'*+-.^_`|~";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
           || marks.find(c) != std::string_view::npos;
}

bool isToken(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

char lower(char c)
{
    // Changes ASCII letters alone, whatever the process locale.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), lower);
    return result;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Whether the comma-separated `list` names `token`, in any letter case.
bool listHas(std::string_view list, std::string_view token)
{
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // Just the list's side is lowered, so `token` must be passed in lower case.
        if (lowered(trimmed(list.substr(0, comma))) == token)
            return true;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return false;
}

// A value may hold visible characters, spaces and tabs; never a control character.
bool isFieldValue(std::string_view value)
{
    return std::none_of(value.begin(), value.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; as unsigned they pass.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7f;
    });
}
}

std::optional<std::string_view> HttpRequestHead::field(std::string_view lowerName) const
{
    for (const auto &[name, value] : fields)
        if (name == lowerName)
            return std::string_view(value);
    return std::nullopt;
}

bool HttpRequestHead::keepsAlive() const
{
    const std::string_view connection = field("connection").value_or(std::string_view());
    // HTTP/1.0 closes unless the client asks to keep the connection; HTTP/1.1 keeps it unless the
    // client asks to close.
    if (minorVersion == 0)
        return listHas(connection, "keep-alive");
    return !listHas(connection, "close");
}

std::optional<unsigned long long> HttpRequestHead::contentLength() const
{
    std::optional<unsigned long long> length;
    for (const auto &[name, value] : fields) {
        if (name != "content-length")
            continue;
        unsigned long long parsed = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        // The whole value must be digits that fit: "", "-1", "12a" and an overflowing number all
        // give none. A repeated 5 and 5 gives 5, while 5 and 6 give none.
        if (error != std::errc() || end != value.data() + value.size() || (length && *length != parsed))
            return std::nullopt;
        length = parsed;
    }
    return length;
}

bool HttpRequestHead::hasChunkedBody() const
{
    // The field's presence is enough, whatever encoding it names.
    return std::any_of(fields.begin(), fields.end(), [](const auto &entry) {
        return entry.first == "transfer-encoding";
    });
}

std::optional<HttpRequestHead> HttpRequestHead::parse(std::string_view head)
{
    // Empty lines before the request line are allowed and skipped.
    while (head.starts_with(lineEnd))
        head.remove_prefix(lineEnd.size());
    const size_t firstEnd = head.find(lineEnd);
    const std::string_view requestLine = head.substr(0, firstEnd);
    std::string_view rest = firstEnd == std::string_view::npos ? std::string_view() : head.substr(firstEnd + 2);

    const size_t space1 = requestLine.find(' ');
    const size_t space2 = space1 == std::string_view::npos ? space1 : requestLine.find(' ', space1 + 1);
    // Exactly two spaces are accepted. In "GET /a HTTP/1.1" they are at 3 and 6, so the target is
    // the 2 characters from 4.
    if (space2 == std::string_view::npos || requestLine.find(' ', space2 + 1) != std::string_view::npos)
        return std::nullopt;
    HttpRequestHead request;
    const std::string_view method = requestLine.substr(0, space1);
    const std::string_view target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    const std::string_view version = requestLine.substr(space2 + 1);
    if (!isToken(method) || target.empty()
        || std::any_of(target.begin(), target.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return std::nullopt;
    if (version == "HTTP/1.1")
        request.minorVersion = 1;
    else if (version == "HTTP/1.0")
        request.minorVersion = 0;
    else
        return std::nullopt;
    // Copied out of the view, because the server erases these bytes from its buffer while the
    // request is still in use.
    request.method = method;
    request.target = target;

    while (!rest.empty()) {
        const size_t end = rest.find(lineEnd);
        const std::string_view line = rest.substr(0, end);
        // The last line has no line end, as the head is cut before the blank line; an empty `rest`
        // then ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const size_t colon = line.find(':');
        // No folded lines, no space before the colon: both have been used to smuggle requests.
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon)))
            return std::nullopt;
        // Split at the first colon, so "Host: a:80" gives "host" and "a:80".
        const std::string_view value = trimmed(line.substr(colon + 1));
        // Lines are split at CR LF pairs alone, so a lone CR or LF is still inside the value and
        // is refused here.
        if (!isFieldValue(value))
            return std::nullopt;
        request.fields.emplace_back(lowered(line.substr(0, colon)), std::string(value));
    }
    return request;
}
