/*
 * Starts tasks under two limits: the number in flight and a time schedule. _enqueueScan() waits
 * for a place, launches run() without awaiting it, then sleeps until the next slot. run() signals
 * each end through taskFinished(), which both waiting loops listen to.
 */
#include "library/ScanQueue.h"

#include "core/ErrorGuards.h"
#include "core/NextEmission.h"

#include <QCoroTimer>
#include <QTimer>

QCoro::Task<> ScanQueue::_enqueueScan(std::function<QCoro::Task<>()> startTask)
{
    while (m_inFlight >= maxInFlight) {
        NextEmission finished(this, &ScanQueue::taskFinished);
        co_await finished;
    }
    ++m_inFlight;
    run(std::move(startTask)); // runs on by itself; counted out when it ends

    const auto now = std::chrono::steady_clock::now();
    // With a pace of 10 ms and a slot at 100, arriving at 103 gives 110, a pause of 7. Arriving at
    // 125 gives 125, no pause.
    m_nextStart = std::max(m_nextStart, now - m_pace) + m_pace;
    // A precise timer: a coarse one may fire early.
    QTimer pauseTimer;
    pauseTimer.setTimerType(Qt::PreciseTimer);
    pauseTimer.setSingleShot(true);
    pauseTimer.start(std::chrono::ceil<std::chrono::milliseconds>(m_nextStart - now));
    co_await pauseTimer;
}

QCoro::Task<> ScanQueue::_drainScanQueue()
{
    while (m_inFlight > 0) {
        NextEmission finished(this, &ScanQueue::taskFinished);
        co_await finished;
    }
}

QCoro::Task<> ScanQueue::run(std::function<QCoro::Task<>()> startTask)
{
    try {
        co_await startTask();
    } catch (...) {
        ErrorGuards::reportUncaught(std::current_exception());
    }
    // Counted out before the signal, since woken waiters test m_inFlight again.
    --m_inFlight;
    Q_EMIT taskFinished();
}
