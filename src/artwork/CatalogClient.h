#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QString>

#include <chrono>
#include <optional>

// The two HTTP conversations of the artwork lookup: the token endpoint and the catalog search.
// Each request has a deadline for the whole answer; no answer in time counts as a failure.
class CatalogClient
{
public:
    enum class Kind { Album, Artist };

    struct TokenAnswer
    {
        bool accepted = false;        // the endpoint answered 200
        std::optional<QString> token; // none when the answer carried no token
    };

    CatalogClient(std::chrono::milliseconds tokenTimeout, std::chrono::milliseconds catalogTimeout);

    // Asks `tokenBase` + "/generateMusicData". Throws on a network failure, the time-out or an
    // unreadable 200 answer; the message never carries any part of the answer.
    QCoro::Task<TokenAnswer> requestToken(QString tokenBase);
    // Searches the catalog at `catalogBase` for one album or artist. Returns the artwork URL made
    // for 480 by 480 pixels, or none when the status is not 200 or nothing was found. Throws on a
    // network failure, the time-out or an answer of unexpected form.
    QCoro::Task<std::optional<QString>> searchArtwork(QString catalogBase, Kind kind, QString term, QString token);

private:
    struct Answer
    {
        int status;
        QByteArray body;
    };
    QCoro::Task<Answer> get(QNetworkRequest request, std::chrono::milliseconds timeout);

    std::chrono::milliseconds m_tokenTimeout;
    std::chrono::milliseconds m_catalogTimeout;
    QNetworkAccessManager m_network;
};
