#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <deque>
#include <functional>

// A loopback HTTP server that stands in for the token endpoint and the catalog. It records every
// request and answers through a responder, at once or, while holding, only when the test releases
// the answer (so a test can keep lookups in flight, or let a client's time-out pass).
class FakeCatalogServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QByteArray rawQuery;
        QMap<QByteArray, QByteArray> headers; // names in lower case

        // The query as a server reads it: split at "&" and "=", "+" read as a blank, then decoded.
        QList<QPair<QString, QString>> query() const;
        QString queryValue(const QString &name) const;
    };
    struct Answer
    {
        int status = 200;
        QByteArray body;
    };
    using Responder = std::function<Answer(const Request &)>;

    // Listens on 127.0.0.1 at a free port; answers 404 until a responder is set.
    FakeCatalogServer();
    // "http://127.0.0.1:<port>", the form of LUMETRA_TOKEN_BASE and LUMETRA_CATALOG_BASE.
    QString base() const;

    void setResponder(Responder responder) { m_responder = std::move(responder); }
    // Gives out a token, and to every search a result with an artwork URL of its own term, as a
    // catalog that knows every album and artist: what a launch of the real app runs against.
    void answerEverySearch();
    void setHolding(bool holding) { m_holding = holding; }
    void releaseOldest();
    void releaseAll();

    QList<Request> requests() const { return m_requests; }
    // The requests to one path, in arrival order.
    QList<Request> requestsTo(const QByteArray &path) const;
    qsizetype heldCount() const { return qsizetype(m_held.size()); }
    qsizetype maxHeld() const { return m_maxHeld; }
    void clear();

private:
    struct Held
    {
        QPointer<QTcpSocket> socket;
        Answer answer;
    };
    void readFrom(QTcpSocket *socket);
    static void send(QTcpSocket *socket, const Answer &answer);

    QTcpServer m_server;
    Responder m_responder;
    bool m_holding = false;
    std::deque<Held> m_held;
    qsizetype m_maxHeld = 0;
    QList<Request> m_requests;
};

// Catalog answer bodies.
namespace CatalogBodies {
// A search answer whose first result has the given artwork URL; `group` is "albums" or "artists".
QByteArray withArtwork(const QString &group, const QString &url);
QByteArray token(const QString &token);
}
