#pragma once

#include <QTimer>

#include <chrono>

// Timers owned by `owner` that call `onTimeout` on it; start() restarts one, stop() cancels it.
template <typename Owner>
QTimer *repeatingTimer(Owner *owner, std::chrono::milliseconds interval, void (Owner::*onTimeout)())
{
    auto *timer = new QTimer(owner);
    timer->setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, owner, onTimeout);
    return timer;
}

// The debounces: each start() pushes the one shot back by the whole interval.
template <typename Owner>
QTimer *singleShotTimer(Owner *owner, std::chrono::milliseconds interval, void (Owner::*onTimeout)())
{
    QTimer *timer = repeatingTimer(owner, interval, onTimeout);
    timer->setSingleShot(true);
    return timer;
}
