/*
 * Runs posted tasks on one thread: post() appends under the mutex and serve() takes from the
 * front.
 */
#include "core/SerialWorker.h"

SerialWorker::SerialWorker() : m_thread(&SerialWorker::serve, this) {}

SerialWorker::~SerialWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SerialWorker::post(std::function<void()> task)
{
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void SerialWorker::serve()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            // Awake with an empty queue means stopping; tasks still queued run first.
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Run unlocked, so post() never waits for a running task.
        task();
    }
}
