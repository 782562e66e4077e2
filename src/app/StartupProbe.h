#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>

class QQuickItem;
class QQuickWindow;

// The marks of start-up that the start-up benchmarks read, one line each on the standard output,
// "startup-probe: <mark>" followed by "name=value" fields:
//   first-frame                          the window's first frame is drawn;
//   rows-shown longest-stall-ms=<ms>     a frame showing the first song rows has been drawn and the
//                                        UI thread then answered its 16 ms timer within 50 ms; the
//                                        field is the longest gap of that timer since the first frame;
//   settled longest-stall-ms=<ms>        30 s after rows-shown, the longest gap in those 30 s.
// The application runs on until it is closed. Off unless the command line asks for it
// (CommandLine::startupProbe).
class StartupProbe : public QObject
{
    Q_OBJECT

public:
    // Shows an empty window instead of the application (with the web engine started as the player
    // starts it), reports its first frame and quits.
    static int runFloor();

    explicit StartupProbe(QQuickWindow &window);

private:
    enum class Stage { beforeFirstFrame, waitingForRows, rowsBuilt, settling, done };

    void onFirstFrame();
    void onTick();
    // The first row of the song view on screen, once it is made and visible.
    QQuickItem *shownFirstRow();
    static void report(const char *mark, double longestStallMs = -1);

    QQuickWindow &m_window;
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_sinceRows;
    Stage m_stage = Stage::beforeFirstFrame;
    double m_longestGapMs = 0;
    QPointer<QQuickItem> m_songView;
    // Written on the render thread: the scene syncs so far, and the sync of the last frame swapped.
    std::atomic<quint64> m_syncs = 0;
    std::atomic<quint64> m_swappedSync = 0;
    quint64 m_syncWithRows = 0;
};
