#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a later launch sends the running one over the local socket, one line: "raise" to bring its
// window up, or "open" and the URIs of files to play, separated by spaces.
namespace HandOverMessage {
// The longest line the running instance reads; a longer one is refused whole.
constexpr qsizetype maxLength = 1 << 20;

// "raise\n" without URIs, else "open <uri> <uri>…\n". URIs go fully encoded, so none holds a space.
QByteArray encode(const QStringList &uris);

struct Parsed
{
    bool understood = false; // a "raise" or an "open" line; nothing is done for any other
    QStringList uris;        // in their order, every well-formed one even when others are not
    QStringList errors;      // one line per part that could not be read, naming it
};
// Reads one line as encode() writes it, its "\n" included.
Parsed parse(const QByteArray &line);
}
