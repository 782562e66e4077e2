#pragma once


#include <QCoroTask>
#include <QObject>
#include <QString>

class LibraryProvider;
class PlayerProvider;
class QQmlEngine;
class QJSEngine;

// What the Music Library dialog does beyond one library operation: pick a folder to add, then add
// it and rebuild the library from scratch on a cleared player.
class LibraryActions : public QObject
{
    Q_OBJECT

public:
    LibraryActions(LibraryProvider &library, PlayerProvider &player, QObject *parent = nullptr);

    // Runs the folder picker; folderPicked follows unless the user cancels.
    Q_INVOKABLE void pickFolderToAdd();
    // Adds the folder (a listed one stays listed once), then _restartLibrary, not waited for.
    Q_INVOKABLE void addFolderAndRestart(const QString &path);
    // Clears the player's state, then a full build.
    QCoro::Task<> _restartLibrary();

Q_SIGNALS:
    void folderPicked(const QString &path);

private:
    QCoro::Task<> _pickFolderToAdd();

    LibraryProvider &m_library;
    PlayerProvider &m_player;
};
