#include "artwork/FetchQueue.h"

#include <exception>

// Suspends a caller until release() hands it a place.
struct FetchQueue::Turn
{
    FetchQueue *queue;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) { queue->m_waiting.push_back(waiter); }
    void await_resume() const noexcept {}
};

FetchQueue::FetchQueue(int limit, QObject *parent) : QObject(parent), m_limit(limit) {}

QCoro::Task<> FetchQueue::run(Lookup lookup)
{
    if (m_running < m_limit)
        ++m_running;
    else
        co_await Turn{this}; // the place is handed over, so m_running already counts it

    std::exception_ptr failure;
    try {
        co_await lookup();
    } catch (...) {
        failure = std::current_exception();
    }
    release();
    if (failure)
        std::rethrow_exception(failure);
}

void FetchQueue::release()
{
    if (m_waiting.empty()) {
        --m_running;
        return;
    }
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    // On a later turn of the event loop: the ending lookup's caller goes on first.
    QMetaObject::invokeMethod(this, [next] { next.resume(); }, Qt::QueuedConnection);
}
