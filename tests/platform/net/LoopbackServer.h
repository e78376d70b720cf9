#pragma once
// A tiny HTTP server for tests, on a loopback address and a port the system picks. Each route writes
// its raw response; the server reads the request head, calls the route and closes the connection.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ts::testing_support {

class LoopbackServer {
public:
    class Connection {
    public:
        Connection(int fd, std::string path, const std::atomic<bool>& stopping)
            : fd_(fd), path_(std::move(path)), stopping_(stopping) {}
        const std::string& Path() const { return path_; }
        // False once the peer has gone.
        bool Send(std::string_view bytes);
        // A whole response with Content-Length (or without, ended by closing) and Connection: close.
        bool Respond(int status, std::string_view body, std::string_view extraHeaders = {},
                     bool withLength = true);
        // Sleeps, cutting the wait short when the server stops.
        void Wait(std::chrono::milliseconds time);
        size_t Sent() const { return sent_; }

    private:
        int fd_;
        std::string path_;
        const std::atomic<bool>& stopping_;
        size_t sent_ = 0;
    };
    using Handler = std::function<void(Connection&)>;

    explicit LoopbackServer(const char* address = "127.0.0.1");
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Route(const std::string& path, Handler handler);
    int Port() const { return port_; }
    std::string Url(std::string_view path) const;
    int Connections() const { return connections_.load(); }

private:
    void AcceptLoop();
    void Serve(int fd);

    std::string address_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace ts::testing_support
