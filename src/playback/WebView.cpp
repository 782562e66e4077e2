#include "playback/WebView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

QJsonValue WebView::decodeJson(const QString &text)
{
    // Wrapped in an array, because a document reads only objects and arrays and a message is
    // usually a bare string.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson('[' + text.toUtf8() + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        throw WebViewError("Not a JSON value: " + text.left(200).toStdString());
    return document.array().at(0);
}

QString WebView::encodeJson(const QJsonValue &value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}
