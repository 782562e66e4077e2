#include "app/StartupProbe.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWebEnginePage>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {
constexpr int kTickMs = 16;
// A tick this soon after the one before tells that the UI thread is free again.
constexpr double kAnsweredMs = 50;
constexpr qint64 kSettleMs = 30'000;
// The views that show the library's songs at start-up: the Playing Queue, where the app opens,
// and the Songs section as rows or cards.
constexpr std::array kSongViews{"queueList", "songList", "songGrid"};

QQuickItem *visibleSongView(QQuickItem *item)
{
    if (!item->isVisible())
        return nullptr;
    const QString name = item->objectName();
    if (std::any_of(kSongViews.begin(), kSongViews.end(), [&name](const char *view) { return name == QLatin1String(view); }))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *view = visibleSongView(child))
            return view;
    }
    return nullptr;
}
}

void StartupProbe::report(const char *mark, double longestStallMs)
{
    if (longestStallMs < 0)
        std::printf("startup-probe: %s\n", mark);
    else
        std::printf("startup-probe: %s longest-stall-ms=%.1f\n", mark, longestStallMs);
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

StartupProbe::StartupProbe(QQuickWindow &window)
    : QObject(&window), m_window(window)
{
    // Direct: both come from the render thread, which syncs, renders and swaps one frame at a time.
    connect(&window, &QQuickWindow::afterSynchronizing, this, [this] { ++m_syncs; }, Qt::DirectConnection);
    connect(&window, &QQuickWindow::frameSwapped, this, [this] {
        if (m_swappedSync.exchange(m_syncs) == 0)
            QMetaObject::invokeMethod(this, &StartupProbe::onFirstFrame, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    m_ticks.setTimerType(Qt::PreciseTimer);
    m_ticks.setInterval(kTickMs);
    connect(&m_ticks, &QTimer::timeout, this, &StartupProbe::onTick);
    m_ticks.start();
    m_sinceTick.start();
}

void StartupProbe::onFirstFrame()
{
    if (m_stage != Stage::beforeFirstFrame)
        return;
    report("first-frame");
    // Stalls count from here: before it the user has nothing to wait on but the window.
    m_sinceTick.restart();
    m_stage = Stage::waitingForRows;
}

void StartupProbe::onTick()
{
    const double gapMs = double(m_sinceTick.nsecsElapsed()) / 1e6;
    m_sinceTick.restart();
    if (m_stage == Stage::beforeFirstFrame)
        return;
    m_longestGapMs = std::max(m_longestGapMs, gapMs);
    switch (m_stage) {
    case Stage::waitingForRows:
        if (shownFirstRow()) {
            m_syncWithRows = m_syncs;
            m_stage = Stage::rowsBuilt;
        }
        break;
    case Stage::rowsBuilt:
        // A frame synced after the rows were made has reached the screen, and this tick came on time.
        if (m_swappedSync > m_syncWithRows && gapMs <= kAnsweredMs) {
            report("rows-shown", m_longestGapMs);
            m_longestGapMs = 0;
            m_sinceRows.start();
            m_stage = Stage::settling;
        }
        break;
    case Stage::settling:
        if (m_sinceRows.elapsed() >= kSettleMs) {
            report("settled", m_longestGapMs);
            m_ticks.stop();
            m_stage = Stage::done;
        }
        break;
    case Stage::beforeFirstFrame:
    case Stage::done:
        break;
    }
}

QQuickItem *StartupProbe::shownFirstRow()
{
    if (!m_songView || !m_songView->isVisible())
        m_songView = visibleSongView(m_window.contentItem());
    if (!m_songView)
        return nullptr;
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(m_songView, "itemAtIndex", Qt::DirectConnection, Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
    return row && row->isVisible() && row->height() > 0 ? row : nullptr;
}
