/*
 * Closes the application in a fixed order and turns termination signals into ordinary event-loop
 * calls. A signal handler may do very little, so it writes one byte to a socket pair, and a
 * notifier at the other end runs the close callback outside the handler.
 */
#include "desktop/WindowControl.h"

#include "library/LibraryProvider.h"
#include "playback/PlayerProvider.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // write() is among the few calls allowed in a signal handler; Qt calls and allocation are not.
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}
}


WindowControl::WindowControl(PlayerProvider &player, LibraryProvider &library, QObject *parent)
    : QObject(parent), m_player(player), m_library(library)
{
}

void WindowControl::registerWindow(QQuickWindow *window)
{
    m_window = window;
}

void WindowControl::onWindowClose()
{
    m_player.stop();
    m_library._stopAccessingScopedDirs();
    if (m_player.isWebViewInitialized())
        m_player.disposeWebView();
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
        // Makes a second close skip the window, and raise() do nothing after the close.
        m_window = nullptr;
    }
    // Queued, so the quit runs from the event loop after this call has returned.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void WindowControl::watchTerminationSignals(std::function<void()> close)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [close = std::move(close)] {
        char byte;
        // Takes the byte out; left unread, it would make the notifier fire again and again.
        [[maybe_unused]] const auto read = ::read(signalPipe[1], &byte, 1);
        close();
    });
    // Handlers go in last, when the pair and its notifier exist, so onSignal() never writes to an
    // unset descriptor.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void WindowControl::raise()
{
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}
