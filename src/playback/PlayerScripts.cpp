/*
 * Builds the texts of the scripts for the page out of a function name and one argument. trackUrl
 * makes the URL that playWithPath and setSource then place between double quotes.
 */
#include "playback/PlayerScripts.h"

#include <QUrl>

#include <charconv>

namespace {
QString callWithText(QLatin1StringView function, const QString &text)
{
    // The text goes in unescaped, so it must hold no double quote or backslash; trackUrl encodes
    // the path for that reason.
    return function + QLatin1String("(\"") + text + QLatin1String("\")");
}

// The shortest decimal that reads back as the same double, with at least one digit after the point.
QString callWithNumber(QLatin1StringView function, double value)
{
    char digits[32];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    Q_ASSERT(error == std::errc());
    QString text = QString::fromLatin1(digits, end - digits);
    // to_chars writes 1.0 as "1", which becomes "1.0"; a text with a point or an exponent stays as
    // it is.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QLatin1String(".0");
    return function + u'(' + text + QLatin1String(");");
}
}

QString PlayerScripts::playWithPath(const QString &url)
{
    return callWithText(QLatin1StringView("playWithPath"), url);
}

QString PlayerScripts::setSource(const QString &url)
{
    return callWithText(QLatin1StringView("setSource"), url);
}

QString PlayerScripts::speed(double ratio)
{
    return callWithNumber(QLatin1StringView("speed"), ratio);
}

QString PlayerScripts::gain(double factor)
{
    return callWithNumber(QLatin1StringView("gain"), factor);
}

QString PlayerScripts::seek(qint64 seconds)
{
    return QLatin1String("seek(") + QString::number(seconds) + u')';
}

QString PlayerScripts::loop(bool enabled)
{
    return enabled ? QStringLiteral("loop(true)") : QStringLiteral("loop(false)");
}

QString PlayerScripts::trackUrl(const QString &serverUrl, const QString &path)
{
    // For example, "a b#1.mp3" ends the URL as "a%20b%231.mp3".
    return serverUrl + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(path, "!~*'()"));
}
