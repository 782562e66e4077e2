#pragma once

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>

// The per-file tasks of a library build: at most four run at once, and each start is followed by a
// pause of at least 10 ms, which paces the enumeration that waits for it.
class ScanQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxInFlight = 4;
    static constexpr std::chrono::milliseconds pause{10};

    // Waits for a free place, starts the task, then pauses. Failures of the task are its own.
    QCoro::Task<> _enqueueScan(std::function<QCoro::Task<>()> startTask);
    // Waits until no task is in flight.
    QCoro::Task<> _drainScanQueue();
    int inFlight() const { return m_inFlight; }

Q_SIGNALS:
    void taskFinished();

private:
    QCoro::Task<> run(std::function<QCoro::Task<>()> startTask);

    int m_inFlight = 0;
};
