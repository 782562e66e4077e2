#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <vector>

// When a window swapped each frame, read from the render thread, and the event loop run until a
// condition holds.
class FrameClock
{
public:
    explicit FrameClock(QQuickWindow &window)
    {
        m_clock.start();
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] {
            const std::lock_guard lock(m_mutex);
            m_swaps.push_back(m_clock.nsecsElapsed());
        }, Qt::DirectConnection);
    }
    qint64 now() const { return m_clock.nsecsElapsed(); }
    // The swaps after `since`, in nanoseconds of this clock.
    std::vector<qint64> swapsSince(qint64 since)
    {
        const std::lock_guard lock(m_mutex);
        std::vector<qint64> swaps;
        std::copy_if(m_swaps.begin(), m_swaps.end(), std::back_inserter(swaps), [since](qint64 at) { return at > since; });
        return swaps;
    }

    // Milliseconds from `since` to the first swap after it, then between swaps, up to `until`.
    std::vector<double> intervalsMs(qint64 since, qint64 until = std::numeric_limits<qint64>::max())
    {
        std::vector<double> intervals;
        qint64 previous = since;
        for (const qint64 swap : swapsSince(since)) {
            if (swap > until)
                break;
            intervals.push_back(double(swap - previous) / 1e6);
            previous = swap;
        }
        return intervals;
    }

private:
    QElapsedTimer m_clock;
    std::mutex m_mutex;
    std::vector<qint64> m_swaps;
};

namespace EventLoop {
// Runs the event loop until `done`, at most `timeoutMs`; false when it timed out.
inline bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

inline void runFor(int ms)
{
    runUntil([] { return false; }, ms);
}
}
