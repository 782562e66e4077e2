/*
 * Serves audio files over loopback HTTP to clients that know the secret in the URL. Each request
 * goes through a short-lived Handler that checks the host, the secret, the decoded path and the
 * allowed folders in turn before a file is opened, then checks the opened file again by its real
 * path. The answer carries the whole file or one byte range. The allowed folders are an immutable
 * object that is replaced as a whole when the folders or opened files change, so requests read it
 * without a lock.
 */
#include "playback/AudioFileServer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace {
constexpr int secretBytes = 16; // 128 bits

std::string makeSecret()
{
    std::array<quint32, secretBytes / 4> words;
    // Four 32-bit words from the system generator make 16 bytes, written as 32 hex digits, which
    // need no escaping in a URL.
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.data()), secretBytes).toHex().toStdString();
}

// The path of an open file with every link resolved, as the kernel knows it; empty when unknown.
QString realPathOf(int fd)
{
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    std::array<char, 4096> target{};
    const ssize_t length = ::readlink(link.constData(), target.data(), target.size());
    // readlink() cuts a long target silently and adds no terminator. A completely filled buffer
    // may therefore be a cut path, and it counts as unknown; serveFile() then refuses the file, as
    // an empty path is never allowed.
    if (length <= 0 || size_t(length) >= target.size())
        return {};
    return QFile::decodeName(QByteArray(target.data(), int(length)));
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a run of ASCII digits at `from` and moves past it; none when there is no digit. A number
// past 64 bits reads as the largest one: as a start it lies past every file, as an end it is clamped
// to the last byte.
std::optional<quint64> readNumber(std::string_view text, size_t &from)
{
    size_t stop = from;
    while (stop < text.size() && text[stop] >= '0' && text[stop] <= '9')
        ++stop;
    if (stop == from)
        return std::nullopt;
    quint64 value = 0;
    const auto result = std::from_chars(text.data() + from, text.data() + stop, value);
    // Moves past all the digits even when the number overflows, so the caller finds the "-" where
    // it expects it.
    from = stop;
    return result.ec == std::errc::result_out_of_range ? std::numeric_limits<quint64>::max() : value;
}

// Closes a file descriptor unless a response took it over.
class FileHandle
{
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    int get() const { return m_fd; }
    // Leaves -1 behind, so the destructor closes nothing and the new owner alone closes the
    // descriptor.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

HttpAnswer textAnswer(int status, std::string_view text, bool closesConnection = false)
{
    HttpAnswer answer(status, std::string(text));
    answer.addField("Content-Type", "text/plain; charset=utf-8");
    answer.closesConnection = closesConnection;
    return answer;
}

void addCrossOriginFields(HttpAnswer &answer)
{
    answer.addField("Access-Control-Allow-Origin", "*");
    answer.addField("Access-Control-Allow-Methods", "GET,HEAD,OPTIONS");
    answer.addField("Access-Control-Allow-Headers", "Range");
    answer.addField("Access-Control-Expose-Headers", "Content-Range,Accept-Ranges,Content-Length");
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes must match first, as std::equal reads as many characters from `b` as `a` has.
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                  return QChar::toLower(uchar(x)) == QChar::toLower(uchar(y));
              });
}
}

struct AudioFileServer::Handler
{
    const AudioFileServer &server;
    const HttpRequestHead &request;

    static constexpr std::string_view denied = "Access denied";
    static constexpr std::string_view notFound = "File not found";
    static constexpr std::string_view badRequest = "Bad request";

    HttpAnswer answer() const
    {
        // Whoever fails the host or the secret gets no connection to hold on to.
        if (!isOwnHost(request.field("host")))
            return textAnswer(403, denied, true);
        // A query is no part of a file's name.
        std::string_view url = std::string_view(request.target).substr(0, request.target.find('?'));
        if (url.starts_with('/'))
            url.remove_prefix(1);
        const size_t slash = url.find('/');
        // The target has the form "/secret/path". For "/S//music/a.mp3?x=1" the query and one
        // leading slash go, "S" is compared with the secret and "/music/a.mp3" remains as the
        // path. A path sent as "%2Fmusic%2Fa.mp3" decodes to the same.
        if (slash == std::string_view::npos || !hasSecret(url.substr(0, slash)))
            return textAnswer(403, denied, true);
        const std::optional<QString> path = _decodePath(url.substr(slash + 1));
        // From here on the client has shown the secret, so refusals leave the connection open.
        if (!path)
            return textAnswer(400, badRequest);
        if (!server.m_folders.load()->_isAllowedPath(*path))
            return textAnswer(403, denied);

        // A cross-origin preflight needs only the fields. It is answered after the same checks as
        // a file request, but without touching the disk.
        if (request.method == "OPTIONS") {
            HttpAnswer answer;
            addCrossOriginFields(answer);
            return answer;
        }
        return serveFile(*path);
    }

    HttpAnswer serveFile(const QString &path) const
    {
        // Open the path that was judged, so a "link/.." step cannot lead past what the rule saw.
        // Without blocking: opening a FIFO would otherwise wait for a writer, and hold this
        // connection and the server's shutdown with it.
        const QByteArray openPath = QFile::encodeName(server.m_rules.normalize(path));
        FileHandle file(::open(openPath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        // Whatever made the open fail, missing rights included, the client sees only a 404.
        if (file.get() < 0)
            return textAnswer(404, notFound);
        // The file that was opened, wherever links led: it must lie in a library folder.
        if (!server.m_folders.load()->_isInsideRealFolder(realPathOf(file.get())))
            return textAnswer(403, denied);
        struct stat status {};
        // Asks about the descriptor, not the path, so the file examined is the one that is sent
        // even if the path is replaced meanwhile. Folders and FIFOs can be opened above and are
        // turned away here.
        if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
            return textAnswer(404, notFound);
        const quint64 length = quint64(status.st_size);
        const std::string contentType = AudioFileServer::_contentTypeForPath(path).toStdString();

        const std::optional<std::string_view> rangeField = request.field("range");
        // A range field that cannot be read counts as absent, so the whole file is sent.
        const std::optional<ByteRange> range = rangeField ? _firstByteRange(*rangeField) : std::nullopt;
        HttpAnswer answer;
        if (!range) {
            // The answer takes over the descriptor here. On the paths that return without
            // release(), the FileHandle closes it.
            answer.setFileBody(file.release(), 0, length);
            answer.addField("Content-Type", contentType);
            answer.addField("Accept-Ranges", "bytes");
            addCrossOriginFields(answer);
            return answer;
        }

        // A range that starts past its end or past the file cannot be served; an end past the file
        // is read as the last byte.
        if (range->start >= length || (range->end && range->start > *range->end)) {
            answer.status = 416;
            answer.addField("Content-Range", "bytes */" + std::to_string(length));
            addCrossOriginFields(answer);
            return answer;
        }
        // Both ends are inclusive. With a length of 1000, "bytes=200-" gives 200 to 999, which is
        // 800 bytes, and "bytes=990-2000" gives 990 to 999, which is 10 bytes.
        const quint64 end = std::min(range->end.value_or(length - 1), length - 1);
        answer.status = 206;
        answer.setFileBody(file.release(), range->start, end - range->start + 1);
        answer.addField("Content-Type", contentType);
        answer.addField("Content-Range", "bytes " + std::to_string(range->start) + "-" + std::to_string(end) + "/"
                                             + std::to_string(length));
        answer.addField("Accept-Ranges", "bytes");
        addCrossOriginFields(answer);
        server.m_partialAnswers.fetch_add(1);
        return answer;
    }

    // Only "127.0.0.1:<port>" or "localhost:<port>": a page that reached us through a rebound DNS
    // name sends its own host name.
    bool isOwnHost(std::optional<std::string_view> hostField) const
    {
        if (!hostField)
            return false;
        const std::string_view value = *hostField;
        const size_t colon = value.rfind(':');
        if (colon == std::string_view::npos)
            return false;
        const std::string_view name = value.substr(0, colon);
        const std::string_view portText = value.substr(colon + 1);
        unsigned port = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // The port must be a number to its last character: "80x" stops early and an empty port is
        // an error, so both are refused.
        if (error != std::errc() || end != portText.data() + portText.size() || port != server.port())
            return false;
        return name == "127.0.0.1" || equalsIgnoringCase(name, "localhost");
    }

    // Compares in constant time, so the answer's timing tells nothing about the secret.
    bool hasSecret(std::string_view segment) const
    {
        const std::string &secret = server.m_secret;
        if (segment.size() != secret.size())
            return false;
        unsigned char difference = 0;
        // Each differing bit is collected and the loop never leaves early; the result is 0 only
        // when all bytes match.
        for (size_t i = 0; i < secret.size(); ++i)
            difference |= static_cast<unsigned char>(segment[i] ^ secret[i]);
        return difference == 0;
    }
};

AudioFileServer::AudioFileServer(const QStringList &folders, const PathRules &rules, LoopbackHttpServer::Limits limits)
    : m_folderList(folders), m_rules(rules), m_secret(makeSecret()),
      m_folders(std::make_shared<const AllowedFolders>(folders, rules))
{
    // The server is created in the body, after the member initialisers, so the secret and the
    // first set of folders exist before a request can arrive. The callback captures `this`, which
    // ties the handler to this object's address.
    try {
        m_http = std::make_unique<LoopbackHttpServer>(
            [this](const HttpRequestHead &request) { return Handler{*this, request}.answer(); }, limits);
    } catch (const std::runtime_error &error) {
        // Callers then have one error type to catch for a failed start.
        throw AudioServerError(std::string("Cannot start the audio server: ") + error.what());
    }
}

AudioFileServer::~AudioFileServer() = default;

QString AudioFileServer::url() const
{
    // The base address only: a client appends "/" and the encoded file path, the form that
    // Handler::answer() takes apart.
    return QStringLiteral("http://%1:%2/%3").arg(host()).arg(port()).arg(QString::fromLatin1(m_secret));
}

void AudioFileServer::setFolders(const QStringList &folders)
{
    // The opened files are kept; publishAllowed() builds the new set from both lists.
    m_folderList = folders;
    publishAllowed();
}

void AudioFileServer::setOpenedFiles(const QStringList &realPaths)
{
    m_openedFiles = realPaths;
    publishAllowed();
}

void AudioFileServer::publishAllowed()
{
    // The new set is complete before it is stored. A check already under way holds its own shared
    // pointer to the former set and finishes with that.
    m_folders.store(std::make_shared<const AllowedFolders>(m_folderList, m_rules, m_openedFiles));
}

std::optional<QString> AudioFileServer::_decodePath(std::string_view encoded)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(encoded.size()));
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes.append(encoded[i]);
            continue;
        }
        // Both digits must be there: "%2F" gives 2 * 16 + 15 = 47, a slash, while "%2" at the end
        // makes the whole path unreadable. A "+" is not an escape and stays as it is.
        const int high = i + 2 < encoded.size() ? hexValue(encoded[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(encoded[i + 2]) : -1;
        if (low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    // A null byte would end the C string given to open(), so the file opened could differ from the
    // path that was judged.
    if (bytes.contains('\0'))
        return std::nullopt;
    // Stateless makes a UTF-8 sequence that is cut off at the end count as an error, instead of
    // being held for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString path = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return path;
}

std::optional<AudioFileServer::ByteRange> AudioFileServer::_firstByteRange(std::string_view value)
{
    constexpr std::string_view prefix = "bytes=";
    // Only the first readable range counts: "bytes=0-99,200-299" gives 0 to 99. "bytes=-500" has
    // no start digit and gives none.
    for (size_t at = value.find(prefix); at != std::string_view::npos; at = value.find(prefix, at + 1)) {
        size_t cursor = at + prefix.size();
        const std::optional<quint64> start = readNumber(value, cursor);
        if (!start || cursor >= value.size() || value[cursor] != '-')
            continue;
        ++cursor;
        // A missing end stays empty and later means up to the last byte.
        return ByteRange{*start, readNumber(value, cursor)};
    }
    return std::nullopt;
}

QString AudioFileServer::_contentTypeForPath(const QString &path)
{
    struct Entry
    {
        QLatin1StringView extension;
        QLatin1StringView contentType;
    };
    static constexpr std::array<Entry, 12> table{{
        {QLatin1StringView(".mp3"), QLatin1StringView("audio/mpeg")},
        {QLatin1StringView(".wav"), QLatin1StringView("audio/wav")},
        {QLatin1StringView(".flac"), QLatin1StringView("audio/flac")},
        {QLatin1StringView(".ogg"), QLatin1StringView("audio/ogg")},
        {QLatin1StringView(".oga"), QLatin1StringView("audio/ogg")},
        {QLatin1StringView(".ogx"), QLatin1StringView("audio/ogg")},
        {QLatin1StringView(".opus"), QLatin1StringView("audio/ogg")},
        {QLatin1StringView(".aac"), QLatin1StringView("audio/aac")},
        {QLatin1StringView(".m4a"), QLatin1StringView("audio/mp4")},
        {QLatin1StringView(".aiff"), QLatin1StringView("audio/aiff")},
        {QLatin1StringView(".aif"), QLatin1StringView("audio/aiff")},
        {QLatin1StringView(".wma"), QLatin1StringView("audio/x-ms-wma")},
    }};
    // The last dot of the whole path is used. For "/a.b/song" this gives ".b/song", which matches
    // no entry and falls through to the general type.
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : path.mid(dot).toLower();
    for (const Entry &entry : table) {
        if (extension == entry.extension)
            return entry.contentType;
    }
    return QStringLiteral("application/octet-stream");
}
