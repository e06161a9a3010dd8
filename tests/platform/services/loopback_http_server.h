/*
 * Lets tests run a real HTTP client against scripted replies. The constructor opens the listening
 * socket and starts one thread, which accepts connections one at a time, reads the request head,
 * asks the handler for a reply, sends it and closes the connection. The test thread and the
 * serving thread share the stop flag and the request counter, both atomic. The destructor raises
 * the flag and joins the thread before it closes any socket the thread may be using.
 */
#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for tests: binds port 0, serves each request from a
// handler on its own thread and stops with the object (or after `maxLifetime` at the latest).
// A silent server accepts connections and never answers.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing_support {

struct HttpReply {
    int status = 200;
    std::string body;
    // Sent after the Content-Length line in the order given, with names and values written as they
    // are.
    std::vector<std::pair<std::string, std::string>> headers;
};

class LoopbackHttpServer {
public:
    using Handler = std::function<HttpReply(const std::string& path)>;

    explicit LoopbackHttpServer(Handler handler, bool silent = false,
                                std::chrono::seconds maxLifetime = std::chrono::seconds(30))
        : handler_(std::move(handler)),
          silent_(silent),
          deadline_(std::chrono::steady_clock::now() + maxLifetime) {
        // Socket, bind, listen and getsockname must run in this order; the chain below stops at
        // the first failure and the constructor throws.
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot start the loopback server");
        }
        // The kernel chose the port, and getsockname reports it in network byte order. Since
        // listen has already succeeded, clients can connect as soon as the constructor returns,
        // even if the thread has not run yet.
        port_ = ntohs(address.sin_port);
        // Started last, because the loop uses the listening socket straight away.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer() {
        // The loop notices the flag after its current wait of at most 20 ms, or after the request
        // in hand. Only after the join is it certain that nobody else touches the held sockets.
        stop_ = true;
        thread_.join();
        for (int c : held_) ::close(c);
        ::close(listener_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Counts accepted connections, including those a silent server leaves unanswered.
    [[nodiscard]] int requests() const { return requests_; }

private:
    void serve() {
        while (!stop_ && std::chrono::steady_clock::now() < deadline_) {
            pollfd p{listener_, POLLIN, 0};
            // The short timeout lets the loop look at the stop flag and the deadline even when no
            // client comes. A timeout gives 0 and an error a negative value, and both go back to
            // those checks.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            // Counted before anything is read, so the count goes up even if the client then hangs
            // up.
            ++requests_;
            if (silent_) {
                // Kept open so that the client waits for its own timeout; closing here would show
                // it an ended connection instead.
                held_.push_back(client);
                continue;
            }
            answer(client);
            ::close(client);
        }
    }

    // Handles one request and leaves closing the socket to the caller. A request body is not
    // interpreted, since reading stops once the blank line after the headers has arrived.
    void answer(int client) {
        std::string request;
        char buffer[4096];
        // One recv may return only part of the head, so the pieces are collected until the blank
        // line appears.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            // Zero means the client closed its side and a negative value an error; either way
            // there is no reply.
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // For "GET /a.json HTTP/1.0" the first space is at 3, so the path starts at 4; the next
        // space is at 11, and 11 - 4 = 7 characters give "/a.json".
        const std::size_t start = request.find(' ') + 1;
        // The handler runs on the serving thread, so data it shares with the test body needs its
        // own synchronisation.
        const HttpReply reply = handler_(request.substr(start, request.find(' ', start) - start));
        // The X fills the place of the reason phrase, and Content-Length tells the client how many
        // body bytes to expect.
        std::string out = "HTTP/1.0 " + std::to_string(reply.status) +
                          " X\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n";
        for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
        out += "\r\n" + reply.body;
        for (std::size_t sent = 0; sent < out.size();) {
            // send may take fewer bytes than offered, so the loop goes on from where it stopped.
            // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
            // SIGPIPE that would end the test process.
            const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    Handler handler_;
    bool silent_;
    // Measured on the steady clock, so changes to the system time do not move it.
    std::chrono::steady_clock::time_point deadline_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    // Filled by the serving thread and closed by the destructor after the join.
    std::vector<int> held_;
    // Declared last, so the members the loop uses are initialised before it.
    std::thread thread_;
};

}  // namespace platform::testing_support
