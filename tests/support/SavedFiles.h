#pragma once

#include "records/Playlist.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

// What the application left in a home, read as its next launch reads it: "playlists.json",
// "Lumetra.conf", "library.db" (after its integrity check), "metadata_cache.json" and the artwork
// caches' json files. What did not read, and every file the app set aside as unreadable, is in
// `unreadable`, one line each; a file that does not exist is not a fault.
struct SavedFiles
{
    QStringList unreadable;
    std::vector<PlaylistPtr> playlists;
    QVariantMap preferences;
    QSet<QString> databaseSongs; // file names
    QSet<QString> cachedSongs;   // file names
    QSet<QString> artworkKeys;
    QSet<QString> artistKeys;
    int filesRead = 0; // of those named above, the ones that existed

    static SavedFiles read(const QString &home);
};
