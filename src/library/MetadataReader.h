#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// What the library takes from one file's tags; every value may be absent.
struct MediaTags
{
    std::optional<QString> title;
    std::optional<QStringList> artists; // the track artists, one entry each
    std::optional<QString> album;
    std::optional<QString> albumArtist;
    std::optional<QString> genre;
    std::optional<qint64> durationMs;
    QByteArray picture; // the front cover, else the first picture; empty when there is none
};

// A file whose tags cannot be read at all (missing, empty, not an audio file of its kind).
class TagReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the tags of one file. Implementations are called from the UI thread and from workers at
// the same time, so they keep no mutable state.
class MetadataReader
{
public:
    virtual ~MetadataReader() = default;
    // Throws TagReadError when the file cannot be read.
    virtual MediaTags read(const QString &path) const = 0;
};

// The reader of the app, on TagLib.
class TagLibMetadataReader : public MetadataReader
{
public:
    MediaTags read(const QString &path) const override;
};
