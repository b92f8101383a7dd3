#pragma once
// A TCP server on 127.0.0.1 that a test starts and stops itself: it accepts connections and
// reads and writes raw bytes with bounded waits, so tests can speak frames byte by byte,
// stop reading, or close in the middle of a frame.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

class LoopbackServer {
public:
    // backlog 0 with a few connections left unaccepted makes further connects hang.
    explicit LoopbackServer(int backlog = 16) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("bind");
        if (::listen(listener_, backlog) != 0) throw std::runtime_error("listen");
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackServer() {
        CloseConnection();
        if (listener_ >= 0) ::close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }

    // The client's own fd in this process for the accepted connection, found by its address
    // (the local end whose port is the peer's); -1 when there is none.
    int ClientDescriptor() const {
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        if (connection_ < 0 || ::getpeername(connection_, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return -1;
        for (int fd = 0; fd < 4096; ++fd) {
            if (fd == connection_ || fd == listener_) continue;
            sockaddr_in local{}, remote{};
            socklen_t a = sizeof local, b = sizeof remote;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &a) != 0 || local.sin_family != AF_INET) continue;
            if (::getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &b) != 0) continue;
            if (local.sin_port == peer.sin_port && ntohs(remote.sin_port) == port_) return fd;
        }
        return -1;
    }

    // A port on which nothing listens (bound, then released).
    static int ClosedPort() {
        LoopbackServer probe;
        return probe.Port();
    }

    bool Accept(int timeoutMs = 5000) {
        pollfd target{listener_, POLLIN, 0};
        if (::poll(&target, 1, timeoutMs) != 1) return false;
        connection_ = ::accept(listener_, nullptr, nullptr);
        return connection_ >= 0;
    }

    void SetReceiveBuffer(int bytes) { ::setsockopt(connection_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes); }

    void Send(const std::vector<std::uint8_t>& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(connection_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) throw std::runtime_error("send");
            sent += static_cast<std::size_t>(n);
        }
    }

    // Reads exactly n bytes, or fewer when the peer closes or the wait runs out.
    std::vector<std::uint8_t> Read(std::size_t n, int timeoutMs = 5000) {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(n);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::uint8_t chunk[65536];
        while (bytes.size() < n) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) break;
            pollfd target{connection_, POLLIN, 0};
            if (::poll(&target, 1, static_cast<int>(left)) != 1) break;
            ssize_t got = ::recv(connection_, chunk, std::min(sizeof chunk, n - bytes.size()), 0);
            if (got <= 0) break;
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        return bytes;
    }

    // True when the peer has closed its side (a read returns end of stream) within the wait.
    bool PeerClosed(int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::uint8_t chunk[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            pollfd target{connection_, POLLIN, 0};
            if (::poll(&target, 1, static_cast<int>(left)) != 1) return false;
            ssize_t got = ::recv(connection_, chunk, sizeof chunk, 0);
            if (got <= 0) return true;
        }
    }

    void CloseConnection() {
        if (connection_ >= 0) ::close(connection_);
        connection_ = -1;
    }

private:
    int listener_ = -1;
    int connection_ = -1;
    int port_ = 0;
};

// Framing helpers for expected bytes.
inline std::vector<std::uint8_t> Frame(const std::vector<std::uint8_t>& message) {
    const auto n = static_cast<std::uint32_t>(message.size());
    std::vector<std::uint8_t> frame(4 + message.size());
    for (int i = 0; i < 4; ++i) frame[i] = static_cast<std::uint8_t>(n >> (8 * i));
    if (!message.empty()) std::memcpy(frame.data() + 4, message.data(), message.size());
    return frame;
}

inline std::vector<std::uint8_t> Message(std::uint16_t id, const std::string& body) {
    std::vector<std::uint8_t> message(2 + body.size());
    message[0] = static_cast<std::uint8_t>(id);
    message[1] = static_cast<std::uint8_t>(id >> 8);
    for (std::size_t i = 0; i < body.size(); ++i) message[2 + i] = static_cast<std::uint8_t>(body[i]);
    return message;
}

} // namespace testing_support
