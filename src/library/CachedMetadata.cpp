/*
 * Builds cache entries from a file's tags and converts them to and from JSON, with the naming
 * rules that fill in titles and artists. fromMetadata() settles the fallbacks once, so a stored
 * entry already holds its final track name, and fromJson() restores it without consulting the
 * tags.
 */
#include "library/CachedMetadata.h"

#include "core/PathRules.h"
#include "library/MetadataReader.h"

namespace TrackNaming {

QString fileNameWithoutExtension(const QString &path)
{
    // With no separator, lastIndexOf gives -1 and the whole path is taken as the name.
    const QString name = path.mid(path.lastIndexOf(PathRules::host().separator()) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // "a.b.flac" gives "a.b", while ".flac" stays whole because its dot is at index 0.
    return dot > 0 ? name.left(dot) : name;
}

QString titleOrFileName(const std::optional<QString> &title, const QString &path)
{
    return title && !title->isEmpty() ? *title : fileNameWithoutExtension(path);
}

std::optional<QString> joinedArtists(const MediaTags &tags)
{
    if (!tags.artists)
        return std::nullopt;
    // A list that is present but empty gives "", which is distinct from no list at all.
    return tags.artists->join(QStringLiteral(", "));
}

QString firstArtistOf(const QString &artistNames)
{
    // "A, B" gives "A". Text starting with a comma gives "", and spaces are not trimmed.
    const qsizetype comma = artistNames.indexOf(u',');
    return comma < 0 ? artistNames : artistNames.left(comma);
}

} // namespace TrackNaming

// The keys must match those read in fromJson(); rename one in both places.
Json _CachedMetadata::toJson() const
{
    Json object = Json::object();
    object["path"] = path.toStdString();
    object["mtimeMs"] = mtimeMs;
    object["trackName"] = trackName.toStdString();
    object["artistNames"] = JsonFields::text(artistNames);
    object["albumName"] = JsonFields::text(albumName);
    object["trackDuration"] = JsonFields::integer(trackDuration);
    object["genre"] = JsonFields::text(genre);
    return object;
}

_CachedMetadata _CachedMetadata::fromJson(const Json &value)
{
    JsonFields::requireObject(value, "A metadata cache entry");
    const auto mtime = JsonFields::optionalInteger(value, "mtimeMs");
    // An entry without its modification time could not be checked against the file, so it is
    // refused, not defaulted to 0.
    if (!mtime)
        throw JsonFormatError("\"mtimeMs\" must be an integer");
    _CachedMetadata entry;
    entry.path = JsonFields::requiredText(value, "path");
    entry.mtimeMs = *mtime;
    entry.trackName = JsonFields::requiredText(value, "trackName");
    entry.artistNames = JsonFields::optionalText(value, "artistNames");
    entry.albumName = JsonFields::optionalText(value, "albumName");
    entry.trackDuration = JsonFields::optionalInteger(value, "trackDuration");
    entry.genre = JsonFields::optionalText(value, "genre");
    return entry;
}

_CachedMetadata _CachedMetadata::fromMetadata(const std::optional<QString> &albumName, const std::optional<QString> &genre,
                                              const MediaTags &tags, qint64 mtimeMs, const QString &path)
{
    _CachedMetadata entry;
    entry.path = path;
    entry.mtimeMs = mtimeMs;
    entry.trackName = TrackNaming::titleOrFileName(tags.title, path);
    entry.artistNames = TrackNaming::joinedArtists(tags);
    // The caller's album wins whenever it is present, even if it is ""; the tag is used only when
    // none was passed. The genre below comes from the caller alone.
    entry.albumName = albumName ? albumName : tags.album;
    entry.trackDuration = tags.durationMs;
    entry.genre = genre;
    return entry;
}

// An absent argument means "keep the old value", so this cannot clear a field. The path and
// modification time carry over unchanged.
_CachedMetadata _CachedMetadata::copyWith(const std::optional<QString> &newAlbumName,
                                          const std::optional<qint64> &newTrackDuration) const
{
    _CachedMetadata copy = *this;
    if (newAlbumName)
        copy.albumName = newAlbumName;
    if (newTrackDuration)
        copy.trackDuration = newTrackDuration;
    return copy;
}
