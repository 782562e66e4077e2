#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Writes tags and pictures into real audio files with TagLib, the way other taggers would.
namespace TagWriter {
struct Picture
{
    QByteArray data;
    bool frontCover = false;
};

struct Tags
{
    std::optional<QString> title;
    QStringList artists; // several artists as a multi-value (ID3v2.4, repeated Vorbis fields)
    std::optional<QString> album;
    std::optional<QString> albumArtist;
    std::optional<QString> genre;
    QList<Picture> pictures; // in this order
};

// Returns false when TagLib cannot open or save the file.
bool write(const QString &path, const Tags &tags);
// A small PNG of one colour: a cover to embed.
QByteArray coverPicture();
}
