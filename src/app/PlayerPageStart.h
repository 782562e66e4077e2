#pragma once

#include <QObject>
#include <QTimer>

#include <array>
#include <chrono>

class LibraryProvider;
class PlayerProvider;
class QQuickWindow;

// Starts the player page once the window has shown a library with songs. The engine's start takes
// the UI thread for tens of milliseconds, forks processes the size of the app, and the page is
// about 100 MB: the first screen and the library's load should not wait on it, and an empty
// library has nothing to play. Whatever plays sooner starts the page itself.
class PlayerPageStart : public QObject
{
    Q_OBJECT

public:
    // The pause after that frame, so the start falls after the user can read the rows.
    static constexpr std::chrono::milliseconds kAfterShown{250};

    PlayerPageStart(QQuickWindow &window, const LibraryProvider &library, PlayerProvider &player);

private:
    void onFrameSwapped();

    const LibraryProvider &m_library;
    PlayerProvider &m_player;
    QTimer m_delay;
    // Until the start is due: the swapped frames, and the changes that ask for a frame.
    std::array<QMetaObject::Connection, 3> m_watching;
};
