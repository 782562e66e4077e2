#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// A bare HTTP/1.1 client over loopback that sends the request line and headers exactly as given
// (no path clean-up, any Host), for testing what a server makes of them.
namespace RawHttp {
struct Response
{
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers; // in the order received
    QByteArray body;

    // The first header of that name (case-insensitive); empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

struct Request
{
    QByteArray method = "GET";
    QByteArray target;                 // sent as is
    QByteArray host;                   // empty: "127.0.0.1:<port>"; "-": no Host header
    QList<QByteArray> extraHeaders;    // whole lines, without line ends
    QByteArray version = "HTTP/1.1";
};

// Sends one request with "Connection: close" and reads the answer to its end; status 0 when the
// connection fails.
Response send(quint16 port, const Request &request);
Response get(quint16 port, const QByteArray &target);
}
