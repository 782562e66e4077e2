/*
 * Starts the folder dialog's longer steps as guarded tasks, so the invokable methods return
 * without waiting for them.
 */
#include "ui/LibraryActions.h"

#include "core/TaskGuard.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProvider.h"

#include <QPointer>

LibraryActions::LibraryActions(LibraryProvider &library, PlayerProvider &player, QObject *parent)
    : QObject(parent), m_library(library), m_player(player)
{
}

void LibraryActions::pickFolderToAdd()
{
    spawnGuarded(_pickFolderToAdd());
}

QCoro::Task<> LibraryActions::_pickFolderToAdd()
{
    // This object may be destroyed while the picker is open, so after the wait only the guarded
    // pointer is used.
    QPointer<LibraryActions> self(this);
    const std::optional<QString> folder = co_await m_library.pickFolderPath();
    if (self && folder)
        Q_EMIT self->folderPicked(*folder);
}

void LibraryActions::addFolderAndRestart(const QString &path)
{
    // Added before the rebuild starts, so that the build can take the folder in.
    m_library.addFolderPath(path);
    spawnGuarded(_restartLibrary());
}

QCoro::Task<> LibraryActions::_restartLibrary()
{
    m_player.clearState();
    co_await m_library.createLibrary(false);
}
