#pragma once

#include "records/Album.h"
#include "records/Artist.h"
#include "records/Song.h"
#include "records/SongFields.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>

// The roles of song rows, shared by every model that shows songs: one per song field.
struct SongRoles
{
    static constexpr int first = Qt::UserRole + 1;
    // The first role after the fields, for a model's roles of its own.
    static constexpr int end = first + SongFields::count;

    static QHash<int, QByteArray> names();
    static QVariant data(const Song &song, int role);
};

// The roles of album rows: "albumName", "artistNames" and "albumArt".
struct AlbumRoles
{
    static QHash<int, QByteArray> names();
    static QVariant data(const Album &album, int role);
};

// The roles of artist rows: "name", "imageUrl", "totalSongs" and "songCountText" (the count with
// " song" below 2, else " songs"; undefined without a count).
struct ArtistRoles
{
    static QHash<int, QByteArray> names();
    static QVariant data(const Artist &artist, int role);
};
