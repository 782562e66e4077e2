#pragma once

#include <QObject>

#include <coroutine>
#include <memory>

// Awaits the next emission of a signal, resuming the coroutine on a later turn of the event loop as
// QCoro's signal awaiter does. QCoro's awaiter resumes the coroutine once more for every further
// emission posted in the same turn, after the coroutine has moved on and freed the awaiter. Here a
// flag that the connection shares drops those, and the connection ends with the awaiter.
template <typename Sender, typename Signal>
class NextEmission
{
public:
    NextEmission(const Sender *sender, Signal signal) : m_sender(sender), m_signal(signal) {}
    NextEmission(const NextEmission &) = delete;
    NextEmission &operator=(const NextEmission &) = delete;
    ~NextEmission()
    {
        *m_fired = true;
        QObject::disconnect(m_connection);
    }

    // A plain handle to this object: GCC 12 destroys a temporary awaiter twice, which only a
    // trivially destructible one survives.
    struct Waiting
    {
        NextEmission *emission;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { emission->connect(waiting); }
        void await_resume() const noexcept {}
    };
    Waiting operator co_await() { return {this}; }

private:
    void connect(std::coroutine_handle<> waiting)
    {
        m_connection = QObject::connect(
            m_sender, m_signal, m_sender,
            [fired = m_fired, waiting](auto &&...) {
                if (*fired)
                    return;
                *fired = true;
                waiting.resume();
            },
            Qt::QueuedConnection);
    }

    const Sender *m_sender;
    Signal m_signal;
    const std::shared_ptr<bool> m_fired = std::make_shared<bool>(false);
    QMetaObject::Connection m_connection;
};
