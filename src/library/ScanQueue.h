#pragma once

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>

// The per-file tasks of a library build: at most four run at once, and the enumeration that waits
// for each start is paced to at least `pace` per file: after k files, at least k x pace have passed
// since beginPacing(). Pauses follow a schedule rather than add up, so timers that wake late do not
// stretch a long build; a pause cut short by a late wake-up is made up by at most one pause.
class ScanQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxInFlight = 4;

    explicit ScanQueue(std::chrono::milliseconds pace, QObject *parent = nullptr) : QObject(parent), m_pace(pace) {}

    // Starts the pacing schedule of an enumeration.
    void beginPacing() { m_nextStart = std::chrono::steady_clock::now(); }
    // Waits for a free place, starts the task, then pauses. Failures of the task are its own.
    QCoro::Task<> _enqueueScan(std::function<QCoro::Task<>()> startTask);
    // Waits until no task is in flight.
    QCoro::Task<> _drainScanQueue();
    int inFlight() const { return m_inFlight; }

Q_SIGNALS:
    void taskFinished();

private:
    QCoro::Task<> run(std::function<QCoro::Task<>()> startTask);

    const std::chrono::milliseconds m_pace;
    int m_inFlight = 0;
    std::chrono::steady_clock::time_point m_nextStart = std::chrono::steady_clock::now();
};
