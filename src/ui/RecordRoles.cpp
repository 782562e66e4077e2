/*
 * Ties the role numbers of song, album and artist rows to the names QML reads and to the fields of
 * one record. For each record type `names` and `data` have to agree on the numbers: songs compute
 * them as an offset from `first`, so a field added to SongFields gets its role by itself, while
 * albums and artists take them from an enum.
 */
#include "ui/RecordRoles.h"

QHash<int, QByteArray> SongRoles::names()
{
    QHash<int, QByteArray> names;
    for (int field = 0; field < SongFields::count; ++field)
        names.insert(first + field, SongFields::name(SongFields::Field(field)));
    return names;
}

QVariant SongRoles::data(const Song &song, int role)
{
    if (role >= first && role < end)
        return SongFields::value(song, SongFields::Field(role - first));
    if (role == Qt::DisplayRole)
        return song.trackName;
    return {};
}

namespace {
// These numbers start where the song and artist roles start too, so a role means something only
// together with its record type.
enum AlbumRole { albumName = Qt::UserRole + 1, artistNames, albumArt };
}

QHash<int, QByteArray> AlbumRoles::names()
{
    return {{albumName, "albumName"}, {artistNames, "artistNames"}, {albumArt, "albumArt"}};
}

QVariant AlbumRoles::data(const Album &album, int role)
{
    switch (role) {
    case Qt::DisplayRole:
    case albumName:
        return album.albumName;
    case artistNames:
        return album.artistNames;
    case albumArt:
        // A missing value becomes an invalid QVariant, which QML sees as undefined rather than as
        // an empty string.
        return album.albumArt ? QVariant(*album.albumArt) : QVariant();
    default:
        return {};
    }
}

namespace {
enum ArtistRole { name = Qt::UserRole + 1, imageUrl, totalSongs, songCountText };
}

QHash<int, QByteArray> ArtistRoles::names()
{
    return {{name, "name"}, {imageUrl, "imageUrl"}, {totalSongs, "totalSongs"}, {songCountText, "songCountText"}};
}

QVariant ArtistRoles::data(const Artist &artist, int role)
{
    switch (role) {
    case Qt::DisplayRole:
    case name:
        return artist.name;
    case imageUrl:
        return artist.imageUrl ? QVariant(*artist.imageUrl) : QVariant();
    case totalSongs:
        return artist.totalSongs ? QVariant(*artist.totalSongs) : QVariant();
    case songCountText:
        if (!artist.totalSongs)
            return {};
        // 0 and 1 both take the singular: "0 song", "1 song", "2 songs".
        return QString::number(*artist.totalSongs)
               + (*artist.totalSongs < 2 ? QStringLiteral(" song") : QStringLiteral(" songs"));
    default:
        return {};
    }
}
