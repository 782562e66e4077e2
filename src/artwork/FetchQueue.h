#pragma once

#include <QCoroTask>
#include <QObject>

#include <coroutine>
#include <deque>
#include <functional>

// Runs lookups from any number of callers with at most `limit` of them running at once; the others
// wait and start in arrival order as places free up.
class FetchQueue : public QObject
{
    Q_OBJECT

public:
    using Lookup = std::function<QCoro::Task<>()>;

    explicit FetchQueue(int limit, QObject *parent = nullptr);

    // Completes when `lookup` has run and ended; its failure is passed on to the caller.
    QCoro::Task<> run(Lookup lookup);

private:
    struct Turn;
    // Hands the place of an ended lookup to the first waiting one, else frees it.
    void release();

    int m_limit;
    int m_running = 0;
    std::deque<std::coroutine_handle<>> m_waiting;
};
