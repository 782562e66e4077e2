/*
 * Answers HTTPS GET requests on the loopback address from a table that serve() fills. Each
 * connection's bytes gather in readFrom() until the request head is complete; then the path is
 * counted, looked up and answered, and the connection closes. Socket signals drive all of it, so
 * the server's thread needs a running event loop.
 */
#include "support/LoopbackHttpsServer.h"

#include <QFile>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

namespace {
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(LUMETRA_SOURCE_DIR "/tests/support/fixtures/") + QLatin1String(name));
    // A fixture that cannot be opened ends the whole test program, since qFatal() does not return.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("LoopbackHttpsServer: cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}
}

LoopbackHttpsServer::LoopbackHttpsServer()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate());
    configuration.setPrivateKey(QSslKey(fixture("loopback-key.pem"), QSsl::Ec));
    m_server.setSslConfiguration(configuration);
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
        // One signal may stand for several waiting connections, so the queue is drained until it
        // yields null.
        while (auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection())) {
            QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] { readFrom(socket); });
            QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            readFrom(socket); // the request may have come with the end of the handshake
        }
    });
}

QSslCertificate LoopbackHttpsServer::certificate()
{
    return QSslCertificate(fixture("loopback-cert.pem"));
}

void LoopbackHttpsServer::serve(const QString &path, const QByteArray &contentType, const QByteArray &body)
{
    // Serving a path again replaces its earlier answer. The key must equal the request's raw
    // target, query and percent-encoding included.
    m_resources.insert(path.toUtf8(), {contentType, body});
}

QUrl LoopbackHttpsServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(QString::number(m_server.serverPort()), path));
}

void LoopbackHttpsServer::readFrom(QSslSocket *socket)
{
    // Only GET requests come here: the head ends the request. The head collects in a socket property.
    const QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    // The blank line may arrive in a later read; until then the partial head is kept for the next
    // call.
    if (!head.contains("\r\n\r\n")) {
        socket->setProperty("head", head);
        return;
    }
    // "GET /a.json HTTP/1.1" splits into three parts, and part 1 is "/a.json"; a line without
    // spaces gives an empty path, hence a 404.
    const QByteArray path = head.left(head.indexOf("\r\n")).split(' ').value(1);
    // Counted before the lookup, so requests answered with 404 count too.
    ++m_requestCounts[path];
    const auto found = m_resources.constFind(path);
    const bool known = found != m_resources.cend();
    const Resource resource = known ? *found : Resource{"text/plain", "not found"};
    QByteArray response = known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
    response += "Content-Type: " + resource.contentType + "\r\nContent-Length: "
                + QByteArray::number(resource.body.size()) + "\r\nConnection: close\r\n\r\n" + resource.body;
    socket->write(response);
    // Closes only after the queued response has been written.
    socket->disconnectFromHost();
}
