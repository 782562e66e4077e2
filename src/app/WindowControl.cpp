/*
 * Carries a termination signal out of the signal handler and into the Qt event loop: the handler
 * writes one byte to a socket pair, a notifier on the other end wakes the loop, and the close
 * sequence runs there as ordinary code. QML and C++ share one instance, made on first use.
 */
#include "app/WindowControl.h"

#include "interfaces/PlayerProvider.h"
#include "providers/LibraryProvider.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

// Runs in signal context, where write() is allowed but Qt calls are not.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}
}

WindowControl *WindowControl::instance()
{
    static WindowControl *control = new WindowControl;
    return control;
}

WindowControl *WindowControl::create(QQmlEngine *, QJSEngine *)
{
    // Without this the engine would take the singleton for its own and delete it, although C++
    // still hands out the same pointer.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

WindowControl::WindowControl(QObject *parent) : QObject(parent) {}

void WindowControl::registerWindow(QQuickWindow *window)
{
    m_window = window;
}

void WindowControl::onWindowClose()
{
    PlayerProvider *player = PlayerProvider::i();
    player->stop();
    LibraryProvider::i()->_stopAccessingScopedDirs();
    if (player->isWebViewInitialized())
        player->disposeWebView();
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
        m_window = nullptr;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void WindowControl::watchTerminationSignals()
{
    // If no pair can be made, no handler is installed and both signals keep their former action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto read = ::read(signalPipe[1], &byte, 1);
        onWindowClose();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
