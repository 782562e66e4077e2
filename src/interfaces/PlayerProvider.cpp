#include "interfaces/PlayerProvider.h"

#include "app/QmlInstance.h"
#include "models/SongFields.h"

PlayerProvider *PlayerProvider::create(QQmlEngine *, QJSEngine *)
{
    return QmlInstance<PlayerProvider>::create();
}

QVariantMap PlayerProvider::currentSongFields() const
{
    return currentSong() ? SongFields::map(*currentSong()) : QVariantMap();
}

QString PlayerProvider::currentPlaylistName() const
{
    return currentPlaylist() ? currentPlaylist()->name : QString();
}
