/*
 * Runs a real socket server inside the test process: one thread accepts connections and hands each
 * to a worker thread of its own. A worker parses a request, records it, calls the handler and
 * writes the answer, then goes on with the next request on the same connection. The handler
 * therefore runs on worker threads, at the same time for parallel connections, and must guard any
 * state it shares with the test. The waiting loops poll one atomic stop flag, and a mutex guards
 * the recorded requests and the worker list.
 */
#pragma once
// A small HTTP/1.1 server on loopback for tests. Each test starts its own, answers through a
// handler, and can make an answer stall, come back with any status, or cut the body short.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/AsciiText.h"

namespace testsupport {

struct HttpRequest {
    std::string method;
    std::string target;  // path with query
    std::map<std::string, std::string> headers;  // names lower-cased
    std::string body;
    // Looks up by exact key, so pass the name in lower case; a header that was not sent gives an
    // empty string, the same as one sent empty.
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

struct HttpResponse {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Hold the connection this long before answering (-1: until the server stops).
    int stallMs = 0;
    // Announce the whole body but send only this many bytes, then close (-1: send it all).
    long cutAfter = -1;

    static HttpResponse Status(int status, std::string reason, std::string body = {}) {
        HttpResponse r;
        r.status = status;
        r.reason = std::move(reason);
        r.body = std::move(body);
        return r;
    }
};

class HttpTestServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit HttpTestServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers in parallel tests don't collide;
        // getsockname below reads back the number chosen.
        addr.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(listen_, 64) != 0)
            throw std::runtime_error("test server cannot listen");
        socklen_t len = sizeof(addr);
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because the accept loop uses the listening socket as soon as it runs.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~HttpTestServer() { Stop(); }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // The first call does the work and later ones return at once, so a test may stop the server
    // itself before the destructor does. The acceptor is joined first: after that no worker can be
    // added and nothing polls the listening socket when it is closed.
    void Stop() {
        if (stopping_.exchange(true)) return;
        if (acceptor_.joinable()) acceptor_.join();
        ::close(listen_);
        // The threads are moved out under the lock but joined without it, since a worker may still
        // need the mutex to record its request and joining while holding it would deadlock.
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        for (auto& w : workers) w.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Returns a copy, taken while workers may still be adding. A request is recorded before its
    // handler runs, so one whose answer is stalled already shows up here.
    std::vector<HttpRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // A loopback port with nothing listening on it (bound, then released).
    static int ClosedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

private:
    void AcceptLoop() {
        while (!stopping_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms timeout bounds how long a stop goes unnoticed while no client connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // Reads with a short poll so that a stopping server never hangs on a silent client.
    bool ReadMore(int fd, std::string& buffer) {
        while (!stopping_) {
            pollfd p{fd, POLLIN, 0};
            int rc = ::poll(&p, 1, 20);
            // Zero means the poll timed out, so only the stop flag is checked again.
            if (rc == 0) continue;
            if (rc < 0) return false;
            char chunk[8192];
            ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
            if (n <= 0) return false;
            buffer.append(chunk, size_t(n));
            return true;
        }
        return false;
    }

    static void SendAll(int fd, const char* data, size_t size) {
        while (size > 0) {
            // MSG_NOSIGNAL turns a write to a connection the client has closed into an error
            // return; otherwise SIGPIPE could end the whole test process. A partial send moves the
            // pointer on and loops.
            ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n <= 0) return;
            data += n;
            size -= size_t(n);
        }
    }

    // The buffer outlives a single request: bytes read past the end of one are kept as the start
    // of the next. Every way out goes through Close, so the descriptor is released once.
    void Serve(int fd) {
        std::string buffer;
        for (;;) {
            size_t end;
            while ((end = buffer.find("\r\n\r\n")) == std::string::npos)
                if (!ReadMore(fd, buffer)) return Close(fd);
            HttpRequest request;
            std::string head = buffer.substr(0, end);
            buffer.erase(0, end + 4);
            size_t lineEnd = head.find("\r\n");
            std::string first = head.substr(0, lineEnd);
            // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6
            // characters from index 4, "/a?x=1".
            size_t sp1 = first.find(' '), sp2 = first.find(' ', sp1 + 1);
            request.method = first.substr(0, sp1);
            request.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
            size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
            while (pos < head.size()) {
                size_t e = head.find("\r\n", pos);
                if (e == std::string::npos) e = head.size();
                std::string line = head.substr(pos, e - pos);
                size_t colon = line.find(':');
                if (colon != std::string::npos) {
                    std::string name = Zemble::AsciiText::ToLower(line.substr(0, colon));
                    size_t v = line.find_first_not_of(' ', colon + 1);
                    // A repeated header overwrites the earlier one, so the last value is kept.
                    request.headers[name] = v == std::string::npos ? std::string() : line.substr(v);
                }
                pos = e + 2;
            }
            // Without a Content-Length header the text is empty and strtoul gives 0, so the body
            // is empty.
            size_t length = std::strtoul(request.Header("content-length").c_str(), nullptr, 10);
            while (buffer.size() < length)
                if (!ReadMore(fd, buffer)) return Close(fd);
            request.body = buffer.substr(0, length);
            buffer.erase(0, length);
            {
                // The lock covers just the recording, so a slow handler doesn't hold up other
                // workers or Requests().
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            HttpResponse response = handler_(request);
            if (response.stallMs != 0) {
                auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(response.stallMs);
                // Sleeps in short steps so that Stop can break off even an endless stall; the
                // connection is then closed without an answer.
                while (!stopping_ && (response.stallMs < 0 || std::chrono::steady_clock::now() < until))
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (stopping_) return Close(fd);
            }
            std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
            for (const auto& [n, v] : response.headers) out += n + ": " + v + "\r\n";
            // The length is that of the full body even when it will be cut: with 10 bytes and
            // cutAfter 4, the client is told 10, receives 4 and then sees the connection close.
            out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n\r\n";
            SendAll(fd, out.data(), out.size());
            if (response.cutAfter >= 0) {
                SendAll(fd, response.body.data(), std::min(response.body.size(), size_t(response.cutAfter)));
                return Close(fd);
            }
            SendAll(fd, response.body.data(), response.body.size());
        }
    }

    static void Close(int fd) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    // Mutable so that the const Requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::vector<HttpRequest> requests_;
};

} // namespace testsupport
