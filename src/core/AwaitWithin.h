#pragma once

#include "core/NextEmission.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace AwaitWithinDetail {
class Settled : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void settled();
};

template <typename T>
struct Race
{
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    Settled notifier;
};
}

// Waits for `task` at most `limit`: none when time ran out. The task itself runs on to its end and
// its late result is dropped; a failure within the limit reaches the caller.
template <typename T>
QCoro::Task<std::optional<T>> awaitWithin(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto race = std::make_shared<AwaitWithinDetail::Race<T>>();
    [](QCoro::Task<T> running, std::shared_ptr<AwaitWithinDetail::Race<T>> shared) -> QCoro::Task<> {
        try {
            shared->value = co_await std::move(running);
        } catch (...) {
            shared->error = std::current_exception();
        }
        shared->done = true;
        Q_EMIT shared->notifier.settled();
    }(std::move(task), race);
    if (!race->done) {
        // A precise timer: a coarse one may give up as much as 5 % early.
        QTimer limitTimer;
        limitTimer.setTimerType(Qt::PreciseTimer);
        limitTimer.setSingleShot(true);
        QObject::connect(&limitTimer, &QTimer::timeout, &race->notifier, &AwaitWithinDetail::Settled::settled);
        limitTimer.start(limit);
        NextEmission settled(&race->notifier, &AwaitWithinDetail::Settled::settled);
        co_await settled;
    }
    if (!race->done)
        co_return std::nullopt;
    if (race->error)
        std::rethrow_exception(race->error);
    co_return std::move(race->value);
}

// Resumes once every event already posted to this thread has been handled (for instance the
// progress reports a finished worker queued before it ended).
inline QCoro::Task<> afterPostedEvents()
{
    AwaitWithinDetail::Settled passed;
    QMetaObject::invokeMethod(&passed, [&passed] { Q_EMIT passed.settled(); }, Qt::QueuedConnection);
    NextEmission settled(&passed, &AwaitWithinDetail::Settled::settled);
    co_await settled;
}

template <typename T>
QCoro::Task<std::optional<T>> awaitWithin(QFuture<T> future, std::chrono::milliseconds limit)
{
    return awaitWithin([](QFuture<T> pending) -> QCoro::Task<T> { co_return co_await pending; }(std::move(future)),
                       limit);
}
