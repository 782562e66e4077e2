/*
 * Derives the names under which a song's artwork is kept, and writes newly found artwork back into
 * the shared record.
 */
#include "records/SongArtwork.h"

#include <QStringList>

SongArtworkKeys SongArtworkKeys::of(const Song &song)
{
    if (!song.artistNames)
        return {};
    // The first part that is not blank; the whole text trimmed when every part is.
    const QStringList artists = song.artistParts();
    // "Ann, Bob" leads with "Ann"; " , " has no parts left and gives ",".
    QString leadArtist = artists.isEmpty() ? song.artistNames->trimmed() : artists.first();
    SongArtworkKeys keys;
    // Must come before leadArtist is moved from below, since the key includes it.
    if (song.albumName)
        keys.albumKey = albumKeyOf(song.albumName->trimmed(), leadArtist);
    keys.leadArtist = std::move(leadArtist);
    return keys;
}

QString SongArtworkKeys::albumKeyOf(const QString &albumName, const QString &artistText)
{
    return albumName + u'-' + artistText;
}

std::optional<QString> refreshSongArtwork(Song &song, const ArtworkLookup &lookup)
{
    if (lookup) {
        // An empty answer keeps the stored picture instead of clearing it.
        if (auto artwork = lookup(song); artwork && artwork != song.imageUrl)
            song.imageUrl = std::move(artwork);
    }
    return song.imageUrl;
}
