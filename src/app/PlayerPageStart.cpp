#include "app/PlayerPageStart.h"

#include "library/LibraryProvider.h"
#include "playback/PlayerProvider.h"

#include <QQuickWindow>

PlayerPageStart::PlayerPageStart(QQuickWindow &window, const LibraryProvider &library, PlayerProvider &player)
    : QObject(&window), m_library(library), m_player(player)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(kAfterShown);
    connect(&m_delay, &QTimer::timeout, &m_player, &PlayerProvider::startPage);
    m_watching = {
        // Queued: frames are swapped on the render thread.
        connect(&window, &QQuickWindow::frameSwapped, this, &PlayerPageStart::onFrameSwapped, Qt::QueuedConnection),
        // A change that alters nothing on screen would otherwise wait for a frame that may not come.
        connect(&library, &LibraryProvider::libraryLoadedChanged, &window, &QQuickWindow::update),
        connect(&library, &LibraryProvider::allSongsChanged, &window, &QQuickWindow::update),
    };
}

void PlayerPageStart::onFrameSwapped()
{
    if (!m_library.libraryLoaded() || !m_library.hasSongs())
        return;
    for (const QMetaObject::Connection &connection : m_watching)
        disconnect(connection);
    m_delay.start();
}
