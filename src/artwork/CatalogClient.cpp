/*
 * Talks to the two web services behind online artwork: one request obtains a token, the other
 * searches the catalog with it and returns a picture address. Both go through get(), which applies
 * the timeout and turns a missing HTTP answer into an exception. A status other than 200 or an
 * empty result is returned as a value, while a malformed answer throws, so callers must handle
 * both.
 */
#include "artwork/CatalogClient.h"

#include "records/Json.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace {
// Marked noreturn so that functions ending in this call need no return value after it.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// A member that is absent or null counts as missing.
const Json *member(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// The value must not be null: callers have already dereferenced it to work out rightForm.
const Json &requireForm(const Json *value, bool rightForm, const char *what)
{
    if (!rightForm)
        fail(QStringLiteral("unexpected catalog answer: %1 has the wrong form").arg(QLatin1String(what)));
    return *value;
}

// Separates "nothing found" from "not understood". An answer of {"results":{}} gives none, while
// {"results":[]} throws because the member has the wrong form.
std::optional<QString> artworkUrl(const Json &answer, const char *group)
{
    requireForm(&answer, answer.is_object(), "the answer");
    const Json *results = member(answer, "results");
    if (!results)
        return std::nullopt;
    const Json *found = member(requireForm(results, results->is_object(), "\"results\""), group);
    if (!found)
        return std::nullopt;
    const Json *data = member(requireForm(found, found->is_object(), group), "data");
    if (!data || requireForm(data, data->is_array(), "\"data\"").empty())
        return std::nullopt;
    try {
        // at() throws for an absent key, so a first entry without an artwork address counts as a
        // malformed answer and not as an empty result.
        const Json &url = data->front().at("attributes").at("artwork").at("url");
        QString text = JsonFields::toQString(url.get<std::string>());
        // The address is a template for any size: an ending of "{w}x{h}.jpg" becomes
        // "480x480.jpg".
        return text.replace(QLatin1String("{w}"), QLatin1String("480")).replace(QLatin1String("{h}"), QLatin1String("480"));
    } catch (const Json::exception &error) {
        fail(QStringLiteral("unexpected catalog answer: %1").arg(QString::fromUtf8(error.what())));
    }
}

// Deletion waits for the event loop, because the coroutine can resume from within the reply's own
// finished signal, where deleting it directly is not allowed.
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};
}

CatalogClient::CatalogClient(std::chrono::milliseconds tokenTimeout, std::chrono::milliseconds catalogTimeout)
    : m_tokenTimeout(tokenTimeout), m_catalogTimeout(catalogTimeout)
{
}

QCoro::Task<CatalogClient::TokenAnswer> CatalogClient::requestToken(QString tokenBase)
{
    QNetworkRequest request(QUrl(tokenBase + QStringLiteral("/generateMusicData")));
    request.setRawHeader("Content-Type", "application/json");
    const Answer answer = co_await get(request, m_tokenTimeout);
    if (answer.status != 200)
        co_return TokenAnswer{};
    // The parser's messages quote the text they stopped at, which would be part of a credential.
    Json body;
    try {
        body = JsonFields::parse(answer.body);
    } catch (const JsonFormatError &) {
        fail(QStringLiteral("the token answer is not JSON"));
    }
    if (!body.is_object())
        fail(QStringLiteral("the token answer is not a JSON object"));
    const Json *token = member(body, "token");
    if (token && !token->is_string())
        fail(QStringLiteral("the token answer's \"token\" is not a text"));
    // An absent, null or empty token is still an accepted answer, and the caller then replaces its
    // stored token with none.
    if (!token || token->get_ref<const std::string &>().empty())
        co_return TokenAnswer{true, std::nullopt};
    co_return TokenAnswer{true, JsonFields::toQString(*token)};
}

QCoro::Task<std::optional<QString>> CatalogClient::searchArtwork(QString catalogBase, Kind kind, QString term,
                                                                 QString token)
{
    // The kind picks both the type asked for and the group read from the answer; the two must name
    // the same thing or a hit would be missed.
    const bool album = kind == Kind::Album;
    // "Rock & Roll" becomes "Rock%20%26%20Roll" in the query. Both values go into a single arg()
    // call, since a second call could take a "%20" from the encoded term for a place marker.
    QUrl url(catalogBase + QStringLiteral("/v1/catalog/us/search"));
    // The term is one query value: "&", "=", "+" and "#" inside it are escaped too.
    url.setQuery(QStringLiteral("term=%1&types=%2&limit=1")
                     .arg(QString::fromLatin1(QUrl::toPercentEncoding(term)),
                          album ? QStringLiteral("albums") : QStringLiteral("artists")),
                 QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    const Answer answer = co_await get(request, m_catalogTimeout);
    // A refused search, for instance with status 401, gives none and lets the caller's pass go on,
    // whereas a timeout throws.
    if (answer.status != 200)
        co_return std::nullopt;
    Json body;
    try {
        body = JsonFields::parse(answer.body);
    } catch (const JsonFormatError &error) {
        fail(QStringLiteral("unexpected catalog answer: %1").arg(QString::fromUtf8(error.what())));
    }
    co_return artworkUrl(body, album ? "albums" : "artists");
}

QCoro::Task<CatalogClient::Answer> CatalogClient::get(QNetworkRequest request, std::chrono::milliseconds timeout)
{
    // Headers, the bearer token included, must never follow a redirect to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(m_network.get(request));
    auto finished = qCoro(reply.get()); // named: GCC 12 mishandles temporaries across a co_await
    // The wait yields false when the time runs out. The request is then aborted before the
    // exception leaves, and the reply is released by its owner.
    if (!co_await finished.waitForFinished(timeout)) {
        reply->abort();
        fail(QStringLiteral("no answer within %1 ms").arg(timeout.count()));
    }
    // The status is absent when no HTTP answer arrived at all, as with an unknown host. Error
    // statuses such as 404 are answers and go back to the caller.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        fail(reply->errorString());
    co_return Answer{status.toInt(), reply->readAll()};
}
