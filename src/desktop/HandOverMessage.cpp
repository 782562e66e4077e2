/*
 * Writes and reads the one-line text protocol between two launches. Encoding percent-encodes the
 * URIs, so a space can be nothing but a separator, and parsing relies on that to split the line.
 * Parsing gathers errors beside the results, so one bad part does not discard the good ones.
 */
#include "desktop/HandOverMessage.h"

#include <QUrl>

#include <algorithm>

namespace {
const QByteArray raiseWord = QByteArrayLiteral("raise");
const QByteArray openWord = QByteArrayLiteral("open");

// Printable ASCII without spaces: what a fully encoded URI is made of.
bool isEncodedUri(const QByteArray &part)
{
    return std::all_of(part.cbegin(), part.cend(), [](char c) { return c > ' ' && c < 0x7f; })
           && QUrl(QString::fromLatin1(part), QUrl::StrictMode).isValid();
}

QString shown(const QByteArray &part)
{
    constexpr qsizetype shownLength = 80;
    // Cutting before encoding bounds the work on a huge part: 80 bytes grow to at most 240
    // characters. Encoding also keeps quotes and control bytes out of the log line.
    const QByteArray start = part.left(shownLength).toPercentEncoding(" /:");
    return QString::fromLatin1(part.size() > shownLength ? start + "..." : start);
}
}

namespace HandOverMessage {
QByteArray encode(const QStringList &uris)
{
    if (uris.isEmpty())
        return raiseWord + '\n';
    QByteArray line = openWord;
    for (const QString &uri : uris)
        line += ' ' + QUrl(uri).toEncoded();
    return line + '\n';
}

Parsed parse(const QByteArray &line)
{
    Parsed parsed;
    if (line.size() > maxLength) {
        parsed.errors.append(QStringLiteral("A message of %1 bytes is longer than %2").arg(line.size()).arg(maxLength));
        return parsed;
    }
    if (!line.endsWith('\n')) {
        parsed.errors.append(QStringLiteral("The message \"%1\" does not end its line").arg(shown(line)));
        return parsed;
    }
    // Splitting gives at least one part, even for a bare newline, so constFirst() is valid below.
    const QList<QByteArray> parts = line.chopped(1).split(' ');
    if (parts.constFirst() == raiseWord && parts.size() == 1) {
        parsed.understood = true;
        return parsed;
    }
    if (parts.constFirst() != openWord) {
        parsed.errors.append(QStringLiteral("The message \"%1\" is neither \"raise\" nor \"open\"").arg(shown(line.chopped(1))));
        return parsed;
    }
    // Set before the URIs are read: an "open" whose parts are all malformed still counts as
    // understood, with errors and no URIs.
    parsed.understood = true;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray &part = parts.at(i);
        if (part.isEmpty())
            continue; // two spaces in a row
        if (isEncodedUri(part))
            parsed.uris.append(QString::fromLatin1(part));
        else
            parsed.errors.append(QStringLiteral("\"%1\" is not an encoded URI").arg(shown(part)));
    }
    // Reached for "open" alone or followed by spaces, where the loop adds to neither list.
    if (parsed.uris.isEmpty() && parsed.errors.isEmpty())
        parsed.errors.append(QStringLiteral("\"open\" names no file"));
    return parsed;
}
}
