#pragma once

#include <QObject>

#include <QQuickWindow>

#include <functional>

class LibraryProvider;
class PlayerProvider;
class QQmlEngine;
class QJSEngine;

// The window-control layer: the root window refuses a direct close and hands it here, and the
// close sequence stops playback, releases folder grants, disposes of the web view, hides the
// window and ends the process. SIGINT and SIGTERM take the same road.
class WindowControl : public QObject
{
    Q_OBJECT

public:
    WindowControl(PlayerProvider &player, LibraryProvider &library, QObject *parent = nullptr);

    Q_INVOKABLE void registerWindow(QQuickWindow *window);
    Q_INVOKABLE void onWindowClose();
    // Shows the window above the others and gives it the focus: a second launch and the desktop's
    // sound menu ask for it.
    void raise();
    // SIGINT and SIGTERM call `close` on the event loop; installed before the holders exist, so a
    // signal that arrives during start-up still ends the process cleanly.
    static void watchTerminationSignals(std::function<void()> close);

private:
    PlayerProvider &m_player;
    LibraryProvider &m_library;
    QQuickWindow *m_window = nullptr;
};
