#pragma once

#include "core/PathRules.h"
#include "playback/AllowedFolders.h"
#include "playback/http/LoopbackHttpServer.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class AudioServerError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The loopback HTTP server the player page fetches tracks from. It answers on its own threads, never
// on the UI thread, and sends file bodies with sendfile. Only requests that carry the per-run secret
// as their first path segment and name this server in "Host" are answered, and only for files inside
// the library's folders or among the files opened for this run; any other request ends its
// connection.
class AudioFileServer
{
public:
    // Binds 127.0.0.1 on a port the system picks and starts answering. Throws AudioServerError when
    // it cannot.
    explicit AudioFileServer(const QStringList &folders, const PathRules &rules = PathRules::host(),
                             LoopbackHttpServer::Limits limits = {});
    ~AudioFileServer();
    AudioFileServer(const AudioFileServer &) = delete;
    AudioFileServer &operator=(const AudioFileServer &) = delete;

    static QString host() { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_http->port(); }
    // "http://127.0.0.1:" + port + "/" + secret; a track URL is this + "/" + the encoded path.
    QString url() const;

    // UI thread: the folder list that requests are judged against from the next request on.
    void setFolders(const QStringList &folders);
    // UI thread: files outside the folders that are served too, from the next request on, each by
    // its real path (every link resolved) and nothing beside it; they replace those set before.
    void setOpenedFiles(const QStringList &realPaths);

    // How many 206 answers have been sent (the player page fetches tracks in ranges).
    quint64 partialAnswerCount() const { return m_partialAnswers.load(); }

    static QString _contentTypeForPath(const QString &path);

    // The request path after the secret: %XX escapes read as UTF-8 ("+" stays "+"). None for a
    // malformed escape, invalid UTF-8 or a NUL, none of which can name a file.
    static std::optional<QString> _decodePath(std::string_view encoded);

    struct ByteRange
    {
        quint64 start = 0;
        std::optional<quint64> end; // none: to the end of the file
    };
    // The first match of "bytes=(\d+)-(\d+)?" anywhere in a "Range" value.
    static std::optional<ByteRange> _firstByteRange(std::string_view value);

private:
    // The request handler; it runs on the server thread and reads only the members below.
    struct Handler;

    void publishAllowed();

    QStringList m_folderList; // UI thread only, as are the opened files
    QStringList m_openedFiles;
    const PathRules &m_rules;
    const std::string m_secret;
    std::atomic<std::shared_ptr<const AllowedFolders>> m_folders;
    mutable std::atomic<quint64> m_partialAnswers{0};
    std::unique_ptr<LoopbackHttpServer> m_http; // last: its threads read the members above
};
