#include "interfaces/PlayerProvider.h"

#include <QQmlEngine>

PlayerProvider *PlayerProvider::create(QQmlEngine *, QJSEngine *)
{
    PlayerProvider *player = i();
    QQmlEngine::setObjectOwnership(player, QQmlEngine::CppOwnership);
    return player;
}
