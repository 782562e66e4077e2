#pragma once

#include "core/ErrorGuards.h"

#include <QCoroTask>

// Starts a coroutine nobody waits for; whatever escapes it reaches the uncaught-error guard.
template <typename T>
void spawnGuarded(QCoro::Task<T> task)
{
    [](QCoro::Task<T> running) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (...) {
            ErrorGuards::reportUncaught(std::current_exception());
        }
    }(std::move(task));
}

// Runs a coroutine to completion before returning (start-up steps); whatever escapes it reaches the
// uncaught-error guard instead of leaving the wait hanging.
inline void waitForGuarded(QCoro::Task<> task)
{
    QCoro::waitFor([](QCoro::Task<> running) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (...) {
            ErrorGuards::reportUncaught(std::current_exception());
        }
    }(std::move(task)));
}
