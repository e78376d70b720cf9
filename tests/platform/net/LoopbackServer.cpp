/*
 * A small HTTP server for tests. The constructor binds a port and starts a thread that accepts
 * connections, and each connection gets a thread that reads one request head, runs the handler for
 * its path and closes. A mutex guards the route table, so routes can be added while the server
 * runs. The stop flag is looked at in every waiting loop, and the destructor relies on that when
 * it joins the threads.
 */
#include "tests/platform/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace ts::testing_support {

bool LoopbackServer::Connection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to
        // a closed connection into an error; otherwise SIGPIPE would end the test process.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent_ += static_cast<size_t>(n);
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool LoopbackServer::Connection::Respond(int status, std::string_view body, std::string_view extraHeaders,
                                         bool withLength) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n";
    // Without a length, the client learns the end of the body from the connection closing.
    if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // Each extra header must bring its own \r\n, because the blank line that ends the head follows
    // directly.
    head += extraHeaders;
    head += "\r\n";
    return Send(head) && Send(body);
}

void LoopbackServer::Connection::Wait(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    // Looks at the stop flag every 5 ms, so a long wait does not hold up the destructor.
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

LoopbackServer::LoopbackServer(const char* address) : address_(address) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Port 0 lets the system pick a free one; getsockname below finds out which.
    addr.sin_port = 0;
    ::inet_pton(AF_INET, address, &addr.sin_addr);
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0) {
        throw std::runtime_error("LoopbackServer: cannot listen on " + address_);
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, once the socket listens and the port is known.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    // The acceptor goes first because it is what adds to workers_. After this join the list no
    // longer changes and can be walked without a lock.
    acceptor_.join();
    for (auto& w : workers_) w.join();
    ::close(listenFd_);
}

void LoopbackServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://" + address_ + ":" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // Waits at most 20 ms at a time, so that the loop comes back to the stop flag.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        ++connections_;
        // The new thread owns fd from here on; Serve closes it.
        workers_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LoopbackServer::Serve(int fd) {
    std::string head;
    char buf[4096];
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Reads until the blank line that ends the head, or gives up after 5 s, on stop or when the
    // client hangs up.
    while (head.find("\r\n\r\n") == std::string::npos && !stopping_ &&
           std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    std::string path;
    const size_t a = head.find(' ');
    const size_t b = a == std::string::npos ? a : head.find(' ', a + 1);
    // For "GET /hello HTTP/1.1" the spaces are at 3 and 10, so 6 characters from 4 give "/hello".
    // With a cut-off request line the path stays empty.
    if (b != std::string::npos) path = head.substr(a + 1, b - a - 1);

    Handler handler;
    {
        std::lock_guard lock(mutex_);
        auto it = routes_.find(path);
        // Copied under the lock and run after it is released, so a slow handler blocks neither
        // Route nor other connections.
        if (it != routes_.end()) handler = it->second;
    }
    Connection c(fd, path, stopping_);
    if (handler) {
        handler(c);
    } else {
        c.Respond(404, "no such page");
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace ts::testing_support
