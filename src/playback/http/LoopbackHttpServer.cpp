#include "playback/http/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <csignal>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <system_error>
#include <string_view>

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::string_view headEnd = "\r\n\r\n";
constexpr int listenBacklog = 1024;

const char *reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    default: return "Unknown";
    }
}

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, 1 << 30));
}

// Waits for bytes until `deadline` and appends them; false when the client closed, failed or ran out
// of time.
bool receiveSome(int socket, std::string &buffer, Clock::time_point deadline)
{
    pollfd waiting{socket, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&waiting, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        break;
    }
    std::array<char, 16 * 1024> chunk;
    const ssize_t received = ::recv(socket, chunk.data(), chunk.size(), 0);
    if (received <= 0)
        return false;
    buffer.append(chunk.data(), size_t(received));
    return true;
}

bool sendAll(int socket, std::string_view bytes, int flags)
{
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), flags | MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(size_t(sent));
    }
    return true;
}

bool sendFile(int socket, int file, unsigned long long offset, unsigned long long length)
{
    auto position = off_t(offset);
    while (length > 0) {
        const size_t step = size_t(std::min<unsigned long long>(length, 1ULL << 30));
        const ssize_t sent = ::sendfile(socket, file, &position, step);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0) // the client left, stalled past the send timeout, or the file shrank
            return false;
        length -= static_cast<unsigned long long>(sent);
    }
    return true;
}

// Sends the answer; a HEAD request gets the fields without the body.
bool sendAnswer(int socket, const HttpAnswer &answer, bool withBody, bool keepOpen)
{
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    for (const auto &[name, value] : answer.fields)
        head += name + ": " + value + "\r\n";
    head += "Content-Length: " + std::to_string(answer.bodyLength()) + "\r\n";
    head += keepOpen ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (!withBody)
        return sendAll(socket, head, 0);
    if (!answer.hasFileBody())
        return sendAll(socket, head + answer.text, 0);
    // Corked, the head and the file leave in full segments, and the last part when uncorked.
    const auto cork = [socket](int on) { ::setsockopt(socket, IPPROTO_TCP, TCP_CORK, &on, sizeof on); };
    cork(1);
    const bool sent = sendAll(socket, head, 0)
                      && sendFile(socket, answer.fileDescriptor(), answer.fileOffset(), answer.bodyLength());
    cork(0);
    return sent;
}

// Reads and drops `length` bytes of body, of which the buffer may already hold some.
bool dropBody(int socket, std::string &buffer, unsigned long long length, Clock::time_point deadline)
{
    for (;;) {
        const size_t held = size_t(std::min<unsigned long long>(length, buffer.size()));
        buffer.erase(0, held);
        length -= held;
        if (length == 0)
            return true;
        if (!receiveSome(socket, buffer, deadline))
            return false;
    }
}
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler, Limits limits)
    : m_handler(std::move(handler)), m_limits(limits)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t addressLength = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, listenBacklog) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &addressLength) != 0) {
        if (m_listener >= 0)
            ::close(m_listener);
        throw std::runtime_error("Cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0) {
        ::close(m_listener);
        throw std::runtime_error("Cannot make the server's wake-up descriptor");
    }
    m_acceptor = std::thread(&LoopbackHttpServer::acceptConnections, this);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (const auto &[socket, thread] : m_threads)
            ::shutdown(socket, SHUT_RDWR);
    }
    m_room.notify_all();
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
    m_acceptor.join();
    for (;;) {
        reapEnded();
        std::unique_lock lock(m_mutex);
        if (m_threads.empty() && m_ended.empty())
            break;
        m_room.wait_for(lock, std::chrono::milliseconds(50));
    }
    ::close(m_listener);
    ::close(m_wake);
}

void LoopbackHttpServer::reapEnded()
{
    std::vector<std::thread> ended;
    {
        const std::lock_guard lock(m_mutex);
        ended.swap(m_ended);
    }
    for (std::thread &thread : ended)
        thread.join();
}

void LoopbackHttpServer::acceptConnections()
{
    // sendfile to a client that has left raises SIGPIPE, which would end the whole process; blocked
    // here, and so in every connection thread started from here, it only makes the call fail.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!m_stopping) {
        reapEnded();
        {
            std::unique_lock lock(m_mutex);
            // Full: later clients wait in the listen queue until a connection ends.
            m_room.wait(lock, [this] {
                return m_stopping || (int(m_threads.size()) < m_limits.connections
                                      && int(m_unproven.size()) < m_limits.unprovenConnections);
            });
        }
        std::array<pollfd, 2> waiting{{{m_listener, POLLIN, 0}, {m_wake, POLLIN, 0}}};
        if (::poll(waiting.data(), waiting.size(), -1) <= 0 || m_stopping)
            continue;
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            // Out of descriptors: give the connections a moment to end rather than spin.
            if (errno == EMFILE || errno == ENFILE)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        const timeval stall{time_t(m_limits.sendStall.count() / 1000), suseconds_t(m_limits.sendStall.count() % 1000 * 1000)};
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &stall, sizeof stall);
        const std::lock_guard lock(m_mutex);
        try {
            m_threads.emplace(socket, std::thread(&LoopbackHttpServer::serve, this, socket));
            m_unproven.insert(socket);
        } catch (const std::system_error &) {
            // The system is out of threads: this client is turned away, the server goes on.
            ::close(socket);
        }
    }
}

bool LoopbackHttpServer::othersWait()
{
    {
        const std::lock_guard lock(m_mutex);
        if (int(m_threads.size()) < m_limits.connections && int(m_unproven.size()) < m_limits.unprovenConnections)
            return false;
    }
    pollfd listener{m_listener, POLLIN, 0};
    return ::poll(&listener, 1, 0) > 0;
}

void LoopbackHttpServer::connectionProven(int socket)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_unproven.erase(socket) == 0)
            return;
    }
    m_room.notify_all();
}

void LoopbackHttpServer::connectionEnded(int socket)
{
    {
        const std::lock_guard lock(m_mutex);
        m_unproven.erase(socket);
        const auto self = m_threads.find(socket);
        m_ended.push_back(std::move(self->second));
        m_threads.erase(self);
        // Closed under the lock, so the number cannot be reused while shutdown may still name it.
        ::close(socket);
    }
    m_room.notify_all();
}

void LoopbackHttpServer::serve(int socket)
{
    std::string buffer;
    // The first head must be in within the deadline of the connection being accepted.
    Clock::time_point headDeadline = Clock::now() + m_limits.headDeadline;
    while (!m_stopping) {
        size_t headLength = buffer.find(headEnd);
        while (headLength == std::string::npos && buffer.size() <= m_limits.maxHeadBytes) {
            if (!receiveSome(socket, buffer, headDeadline))
                return connectionEnded(socket);
            headLength = buffer.find(headEnd);
        }
        if (headLength == std::string::npos || headLength > m_limits.maxHeadBytes) {
            sendAnswer(socket, HttpAnswer(431, {}), true, false);
            return connectionEnded(socket);
        }
        const std::optional<HttpRequestHead> request =
            HttpRequestHead::parse(std::string_view(buffer).substr(0, headLength));
        buffer.erase(0, headLength + headEnd.size());
        if (!request) {
            sendAnswer(socket, HttpAnswer(400, {}), true, false);
            return connectionEnded(socket);
        }

        // A body is read and dropped (every method is answered as a GET); one that cannot be
        // measured, or is too large to read, ends the connection after the answer.
        const std::optional<unsigned long long> bodyLength =
            request->field("content-length") ? request->contentLength() : std::optional<unsigned long long>(0);
        bool keepOpen = request->keepsAlive() && !request->hasChunkedBody() && bodyLength
                        && *bodyLength <= m_limits.maxDroppedBody;
        if (keepOpen && *bodyLength > 0) {
            if (request->field("expect") == std::optional<std::string_view>("100-continue")
                && !sendAll(socket, "HTTP/1.1 100 Continue\r\n\r\n", 0))
                return connectionEnded(socket);
            if (!dropBody(socket, buffer, *bodyLength, Clock::now() + m_limits.headDeadline))
                return connectionEnded(socket);
        }

        const HttpAnswer answer = m_handler(*request);
        // While every slot is taken and clients wait, a kept connection would keep them waiting:
        // it closes after its answer, and its client queues again behind them.
        keepOpen = keepOpen && !answer.closesConnection && !othersWait();
        if (!sendAnswer(socket, answer, request->method != "HEAD", keepOpen) || !keepOpen)
            return connectionEnded(socket);
        connectionProven(socket);

        // The next head: bytes already here (pipelined) or the first within the idle time; from its
        // first byte, the whole head within the deadline.
        if (buffer.empty()) {
            if (!receiveSome(socket, buffer, Clock::now() + m_limits.keptIdle))
                return connectionEnded(socket);
        }
        headDeadline = Clock::now() + m_limits.headDeadline;
    }
    connectionEnded(socket);
}
