// A small HTTP server for tests: listens on 127.0.0.1 on an ephemeral port, on a thread of its
// own, and answers each request with what the test's handler says, each connection on a thread
// of its own. A reply can be held back until the test lets it go, or never sent at all.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct HttpReply {
    int status = 200;
    std::string reason = "OK";
    std::string body;
    std::vector<std::string> headers;  // extra "Name: value" lines
    bool sendLength = true;            // false: the body ends when the connection closes
    bool hold = false;                 // wait for Release() before answering
    bool never = false;                // keep the connection open and never answer

    static HttpReply Json(std::string body) {
        HttpReply r;
        r.body = std::move(body);
        r.headers.push_back("Content-Type: application/json");
        return r;
    }
    static HttpReply Status(int status, std::string reason) {
        HttpReply r;
        r.status = status;
        r.reason = std::move(reason);
        r.body = reason;
        return r;
    }
    static HttpReply Never() {
        HttpReply r;
        r.never = true;
        return r;
    }
    static HttpReply Redirect(const std::string& location) {
        HttpReply r = Status(302, "Found");
        r.headers.push_back("Location: " + location);
        return r;
    }
};

class TestHttpServer {
public:
    // The handler gets the request line ("GET /path HTTP/1.1") and runs on the connection's
    // thread.
    using Handler = std::function<HttpReply(const std::string& requestLine)>;

    explicit TestHttpServer(Handler handler) : m_handler(std::move(handler)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (m_listen < 0 ||
            ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 8) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        m_port = ntohs(addr.sin_port);
        if (::pipe(m_wake) != 0) return;
        m_thread = std::thread([this] { Serve(); });
    }

    ~TestHttpServer() {
        m_stopping.store(true);
        Release();
        if (m_wake[1] >= 0) (void)::write(m_wake[1], "x", 1);
        if (m_thread.joinable()) m_thread.join();
        for (int fd : {m_listen, m_wake[0], m_wake[1]})
            if (fd >= 0) ::close(fd);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool Ok() const { return m_port != 0; }
    int Port() const { return m_port; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Lets held replies go.
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    // Each wait blocks until its count reaches `n`, the server stops or a generous deadline
    // passes; false means the count was not reached, so a test fails instead of hanging.
    bool WaitForReplies(int n) { return WaitFor(m_replies, n); }
    bool WaitForConnections(int n) { return WaitFor(m_connections, n); }
    // A request counts once its header has been read: the client can no longer take it back.
    bool WaitForRequests(int n) { return WaitFor(m_requestCount, n); }
    int Connections() const {
        std::lock_guard lock(m_mutex);
        return m_connections;
    }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    bool WaitFor(const int& count, int n) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] {
            return count >= n || m_stopping.load();
        }) && count >= n;
    }

    // Waits until `fd` is readable; false when the server is stopping.
    bool WaitReadable(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        while (!m_stopping.load()) {
            if (::poll(fds, 2, -1) < 0) return false;
            if (fds[1].revents) return false;
            if (fds[0].revents) return true;
        }
        return false;
    }

    void Serve() {
        while (WaitReadable(m_listen)) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard lock(m_mutex);
            ++m_connections;
            m_changed.notify_all();
            m_clients.emplace_back([this, client] {
                Answer(client);
                ::close(client);
            });
        }
        for (std::thread& t : m_clients)
            t.join();
    }

    void Answer(int client) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!WaitReadable(client)) return;
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<std::size_t>(n));
        }
        const std::string line = request.substr(0, request.find("\r\n"));
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(line);
            ++m_requestCount;
            m_changed.notify_all();
        }
        const HttpReply reply = m_handler(line);
        if (reply.never) {
            // Hold the connection until the client gives up or the server stops.
            while (WaitReadable(client) && ::recv(client, buf, sizeof buf, 0) > 0) {
            }
            return;
        }
        if (reply.hold) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_released || m_stopping.load(); });
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
        for (const auto& h : reply.headers)
            out += h + "\r\n";
        if (reply.sendLength)
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n" + reply.body;
        std::size_t sent = 0;
        while (sent < out.size()) {
            const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        std::lock_guard lock(m_mutex);
        ++m_replies;
        m_changed.notify_all();
    }

    Handler m_handler;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
    int m_connections = 0;
    int m_requestCount = 0;
    int m_replies = 0;
    std::vector<std::string> m_requests;
    std::vector<std::thread> m_clients;  // used by the server's thread only
    std::thread m_thread;
};

// A port on 127.0.0.1 that nothing listens on: bound, then closed, so connecting is refused.
inline int RefusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
}

}  // namespace testsupport
