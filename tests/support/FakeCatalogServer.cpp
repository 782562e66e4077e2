/*
 * Serves canned HTTP answers on the loopback interface, driven by socket signals, so the thread
 * that owns the server must run its event loop for a client to get anything. Each complete request
 * head is parsed, recorded and given to the responder; the answer is then sent at once or queued
 * with its socket until a release call. Every answer closes its connection, so a client connects
 * anew for each request.
 */
#include "support/FakeCatalogServer.h"

#include "records/Json.h"

#include <QHostAddress>
#include <QUrl>

namespace {
// Blanks are restored before percent-decoding, so an encoded plus survives: "a+b%2Bc" becomes "a
// b+c".
QString decodeQueryPart(QByteArray part)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part.replace('+', ' ')));
}
}

// Splits before decoding, so an encoded separator stays inside its value: "term=a%26b" gives term
// with "a&b". An item without "=" gets a null value, and an empty query still yields one pair with
// an empty name.
QList<QPair<QString, QString>> FakeCatalogServer::Request::query() const
{
    QList<QPair<QString, QString>> items;
    for (const QByteArray &item : rawQuery.split('&')) {
        const qsizetype equals = item.indexOf('=');
        if (equals < 0)
            items.append({decodeQueryPart(item), QString()});
        else
            items.append({decodeQueryPart(item.left(equals)), decodeQueryPart(item.mid(equals + 1))});
    }
    return items;
}

// The first match wins when a name is repeated; an absent name gives a null string.
QString FakeCatalogServer::Request::queryValue(const QString &name) const
{
    for (const auto &[key, value] : query()) {
        if (key == name)
            return value;
    }
    return {};
}

FakeCatalogServer::FakeCatalogServer()
{
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { readFrom(socket); });
            // The socket deletes itself once the connection ends, which is why queued answers hold
            // it through a QPointer.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString FakeCatalogServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void FakeCatalogServer::answerEverySearch()
{
    // The base is captured as text, so the server must already be listening, as it is after
    // construction. A query "types=albums&term=Blue" gets an artwork URL ending in
    // "/art/Blue/{w}x{h}.jpg", with the braces left in place.
    setResponder([base = base()](const Request &request) -> Answer {
        if (request.path == "/generateMusicData")
            return {200, CatalogBodies::token(QStringLiteral("fake-token"))};
        const QString group = request.queryValue(QStringLiteral("types"));
        const QString term = request.queryValue(QStringLiteral("term"));
        return {200, CatalogBodies::withArtwork(group, base + QStringLiteral("/art/%1/{w}x{h}.jpg").arg(term))};
    });
}

QList<FakeCatalogServer::Request> FakeCatalogServer::requestsTo(const QByteArray &path) const
{
    QList<Request> found;
    for (const Request &request : m_requests) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

void FakeCatalogServer::releaseOldest()
{
    if (m_held.empty())
        return;
    const Held held = m_held.front();
    m_held.pop_front();
    // A client that gave up while its answer was held has left a null pointer; its answer is
    // dropped.
    if (held.socket)
        send(held.socket, held.answer);
}

void FakeCatalogServer::releaseAll()
{
    while (!m_held.empty())
        releaseOldest();
}

// The held answers go out first, so no client is left waiting. The responder and the holding
// switch stay as they were.
void FakeCatalogServer::clear()
{
    releaseAll();
    m_requests.clear();
    m_maxHeld = 0;
}

void FakeCatalogServer::readFrom(QTcpSocket *socket)
{
    // Requests without a body: the head ends the request. The head collects in a socket property.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    // A head may arrive in several pieces; what has come so far is kept until the blank line
    // appears.
    if (end < 0) {
        socket->setProperty("head", head);
        return;
    }
    const QList<QByteArray> lines = head.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Request request;
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    request.path = question < 0 ? target : target.left(question);
    request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    m_requests.append(request);
    // The responder runs on arrival even while holding, so a held answer reflects the state at
    // that moment, not at its release.
    const Answer answer = m_responder ? m_responder(request) : Answer{404, {}};
    if (!m_holding) {
        send(socket, answer);
        return;
    }
    m_held.push_back({socket, answer});
    m_maxHeld = std::max(m_maxHeld, qsizetype(m_held.size()));
}

void FakeCatalogServer::send(QTcpSocket *socket, const Answer &answer)
{
    QByteArray response = QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(answer.status) + " Answer\r\n";
    response += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(answer.body.size());
    // The length counts the bytes of the body, and disconnectFromHost closes only after the
    // pending bytes are written.
    response += "\r\nConnection: close\r\n\r\n" + answer.body;
    socket->write(response);
    socket->disconnectFromHost();
}

namespace CatalogBodies {
QByteArray withArtwork(const QString &group, const QString &url)
{
    Json artwork = Json::object();
    artwork["attributes"]["artwork"]["url"] = url.toStdString();
    Json body = Json::object();
    body["results"][group.toStdString()]["data"] = Json::array({artwork});
    return JsonFields::dump(body);
}

QByteArray token(const QString &token)
{
    return JsonFields::dump(Json{{"token", token.toStdString()}});
}
}
