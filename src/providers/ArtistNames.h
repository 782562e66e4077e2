#pragma once

#include "models/Song.h"

#include <QStringTokenizer>
#include <QStringView>

// How a song's artist text is cut; forming the artist and album lists and finding the songs of an
// opened artist or album must cut it the same way.
namespace ArtistNames {
inline QString unknownName()
{
    return QStringLiteral("<unknown>");
}

// The part of a song's artist text before the first ","; "<unknown>" when it has none.
inline QString firstArtistOf(const Song &song)
{
    if (!song.artistNames || song.artistNames->isEmpty())
        return unknownName();
    const qsizetype comma = song.artistNames->indexOf(u',');
    return comma < 0 ? *song.artistNames : song.artistNames->left(comma);
}

// Every artist a song names: each comma-separated part that is not blank, kept untrimmed, so "A, B"
// names "A" and " B".
template <typename Visit>
void forEachArtistPart(const std::optional<QString> &artistNames, Visit visit)
{
    if (!artistNames)
        return;
    for (const QStringView part : QStringTokenizer(*artistNames, u','))
        if (!part.trimmed().isEmpty())
            visit(part);
}
}
