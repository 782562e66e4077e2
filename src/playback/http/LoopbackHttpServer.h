#pragma once

#include "playback/http/HttpAnswer.h"
#include "playback/http/HttpRequestHead.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1, one thread per connection, file bodies sent with sendfile.
// It is built to stay available to its one real client while other local processes misbehave:
// - a client must send its whole request head within `headDeadline` of connecting (or, on a kept
//   connection, of its first byte), so idle and trickling clients are dropped;
// - at most `connections` are served at once, and at most `unprovenConnections` of them have not yet
//   had an answer that keeps them open: the rest wait in the listen queue, never reset, and while
//   they wait, each served connection closes after its answer so that they take turns;
// - shutdown closes every connection and never waits on a client.
class LoopbackHttpServer
{
public:
    using Handler = std::function<HttpAnswer(const HttpRequestHead &)>;
    struct Limits
    {
        int connections = 64;
        int unprovenConnections = 48;
        std::chrono::milliseconds headDeadline{5000};
        std::chrono::milliseconds keptIdle{30000};
        std::chrono::milliseconds sendStall{30000}; // a client that takes nothing for this long is dropped
        size_t maxHeadBytes = 16 * 1024;
        unsigned long long maxDroppedBody = 1 << 20; // larger bodies end the connection instead
    };

    // Binds 127.0.0.1 on a port the system picks. Throws std::runtime_error when it cannot.
    explicit LoopbackHttpServer(Handler handler, Limits limits);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    std::uint16_t port() const { return m_port; }

private:
    void acceptConnections();
    void serve(int socket);
    // Joins the threads of connections that have ended; under no lock.
    void reapEnded();
    // Whether the server is full and clients wait in the listen queue.
    bool othersWait();
    void connectionProven(int socket);
    void connectionEnded(int socket);

    const Handler m_handler;
    const Limits m_limits;
    int m_listener = -1;
    int m_wake = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};

    std::mutex m_mutex;
    std::condition_variable m_room;
    std::map<int, std::thread> m_threads;    // by socket
    std::set<int> m_unproven;                // sockets not yet answered in a way that keeps them
    std::vector<std::thread> m_ended;        // threads to join
    std::thread m_acceptor;
};
