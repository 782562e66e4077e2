#include "app/StartupProbe.h"

#include "providers/LibraryProvider.h"
#include "providers/SongListModel.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEnginePage>

#include <cstdio>

namespace {
bool hasArgument(const char *argument)
{
    return QCoreApplication::arguments().contains(QLatin1String(argument));
}
}

bool StartupProbe::requested()
{
    return hasArgument("--startup-probe");
}

bool StartupProbe::floorRequested()
{
    return hasArgument("--startup-floor");
}

void StartupProbe::report(const char *mark)
{
    std::printf("startup-probe: %s\n", mark);
    std::fflush(stdout);
}

int StartupProbe::runFloor()
{
    QWebEnginePage page;
    page.setHtml(QStringLiteral("<html></html>"));
    QQuickWindow window;
    window.resize(1280, 820);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [] {
        report("first-frame");
        QCoreApplication::quit();
    }, Qt::QueuedConnection);
    window.show();
    return QCoreApplication::exec();
}

StartupProbe::StartupProbe(QQuickWindow &window, const LibraryProvider &library, const SongListModel &songs)
    : QObject(&window), m_library(library), m_songs(songs)
{
    // Queued: the signal comes from the render thread.
    connect(&window, &QQuickWindow::frameSwapped, this, &StartupProbe::onFrameSwapped, Qt::QueuedConnection);
    connect(&library, &LibraryProvider::changed, this, &StartupProbe::checkSongsReady);
    connect(&songs, &SongListModel::countChanged, this, &StartupProbe::checkSongsReady);
}

void StartupProbe::onFrameSwapped()
{
    if (m_firstFrameSeen)
        return;
    m_firstFrameSeen = true;
    report("first-frame");
    checkSongsReady();
}

void StartupProbe::checkSongsReady()
{
    if (m_songsReadySeen || !m_firstFrameSeen || !m_library.libraryLoaded()
        || m_songs.count() != qsizetype(m_library.allSongList().size()))
        return;
    m_songsReadySeen = true;
    report("songs-ready");
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
