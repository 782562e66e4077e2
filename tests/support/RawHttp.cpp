/*
 * Builds a request as plain text, writes it to a loopback socket and takes the reply apart by
 * hand. An answer without a complete header block yields the default Response, as does a failed
 * connection, so status 0 covers both.
 */
#include "support/RawHttp.h"

#include <QTcpSocket>

namespace {
constexpr int timeoutMs = 10000;
}

QByteArray RawHttp::Response::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RawHttp::Response::hasHeader(const QByteArray &name) const
{
    return std::any_of(headers.cbegin(), headers.cend(),
                       [&](const auto &entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
}

RawHttp::Response RawHttp::send(quint16 port, const Request &request)
{
    QByteArray text = request.method + ' ' + request.target + ' ' + request.version + "\r\n";
    if (request.host != "-")
        text += "Host: " + (request.host.isEmpty() ? "127.0.0.1:" + QByteArray::number(port) : request.host) + "\r\n";
    text += "Connection: close\r\n";
    for (const QByteArray &line : request.extraHeaders)
        text += line + "\r\n";
    text += "\r\n";

    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(timeoutMs))
        return {};
    socket.write(text);
    QByteArray raw;
    // The server's disconnect marks the end of the answer; each wait for more data lasts at most
    // 10 s.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(timeoutMs))
        raw += socket.readAll();
    // Picks up bytes that arrived together with the disconnect.
    raw += socket.readAll();

    Response response;
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return response;
    // Splitting at '\n' leaves a '\r' on the lines, which trimmed() takes off below.
    const QList<QByteArray> lines = raw.left(headEnd).split('\n');
    const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
    // "HTTP/1.1 404 Not Found" gives 404; a missing or non-numeric code gives 0.
    response.status = statusLine.value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            response.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    // The body stays as received, so a chunked one keeps its chunk sizes.
    response.body = raw.mid(headEnd + 4);
    return response;
}

RawHttp::Response RawHttp::get(quint16 port, const QByteArray &target)
{
    Request request;
    request.target = target;
    return send(port, request);
}
