#pragma once

#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslServer>
#include <QString>
#include <QUrl>

class QSslSocket;

// An HTTPS server on 127.0.0.1 with the self-signed certificate in tests/support/fixtures. It
// answers each path it was given with that body, every other path with 404, and counts the
// requests per path. A client trusts it by adding certificate() to its CA certificates.
// The certificate and key were made once with
//   openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 36500
//     -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1,DNS:localhost
//     -keyout loopback-key.pem -out loopback-cert.pem
class LoopbackHttpsServer
{
public:
    // Listens at a free port.
    LoopbackHttpsServer();

    static QSslCertificate certificate();

    void serve(const QString &path, const QByteArray &contentType, const QByteArray &body);
    QUrl url(const QString &path) const;
    int requestCount(const QString &path) const { return m_requestCounts.value(path.toUtf8()); }

private:
    struct Resource
    {
        QByteArray contentType;
        QByteArray body;
    };
    void readFrom(QSslSocket *socket);

    QSslServer m_server;
    QHash<QByteArray, Resource> m_resources;
    QHash<QByteArray, int> m_requestCounts;
};
