#include "interfaces/PlayerProvider.h"

#include "models/SongFields.h"

#include <QQmlEngine>

PlayerProvider *PlayerProvider::create(QQmlEngine *, QJSEngine *)
{
    PlayerProvider *player = i();
    QQmlEngine::setObjectOwnership(player, QQmlEngine::CppOwnership);
    return player;
}

QVariantMap PlayerProvider::currentSongFields() const
{
    return currentSong() ? SongFields::map(*currentSong()) : QVariantMap();
}

QString PlayerProvider::currentPlaylistName() const
{
    return currentPlaylist() ? currentPlaylist()->name : QString();
}
