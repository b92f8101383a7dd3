/*
 * Packs and unpacks the 12-byte keep-alive block and converts socket time-outs between
 * milliseconds and timeval. ApplyKeepAlive reads the byte order that KeepAliveBlock writes, so the
 * two must change together. A failed set throws with the errno text, while a failed read just
 * gives 0.
 */
#include "framework/core/SocketOptions.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/engine/base/Errors.h"

namespace Takrel {

std::array<std::uint8_t, 12> SocketOptions::KeepAliveBlock(std::uint32_t onOff, std::uint32_t time, std::uint32_t interval) {
    std::array<std::uint8_t, 12> block{};
    const std::uint32_t values[3] = {onOff, time, interval};
    // Shifting puts the lowest byte first whatever the host's byte order: a time of 5000 (0x1388)
    // is stored as 0x88, 0x13, 0, 0 at offsets 4 to 7.
    for (int i = 0; i < 3; ++i)
        for (int b = 0; b < 4; ++b) block[i * 4 + b] = static_cast<std::uint8_t>(values[i] >> (8 * b));
    return block;
}

void SocketOptions::ApplyKeepAlive(int fd, const std::array<std::uint8_t, 12>& block, const char* owner) {
    auto word = [&](int index) {
        return static_cast<std::uint32_t>(block[index]) | (static_cast<std::uint32_t>(block[index + 1]) << 8) |
               (static_cast<std::uint32_t>(block[index + 2]) << 16) | (static_cast<std::uint32_t>(block[index + 3]) << 24);
    };
    // The block's time and interval are milliseconds; the kernel counts whole seconds.
    auto seconds = [](std::uint32_t milliseconds) { return static_cast<int>(std::max<std::uint32_t>(1, (milliseconds + 999) / 1000)); };
    int on = word(0) != 0 ? 1 : 0;
    bool ok = ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0;
    // The argument of word is a byte offset. A time or interval of 0 leaves the socket's current
    // value; others round up, so 1500 ms becomes 2 s.
    if (ok && on && word(4) > 0) {
        int idle = seconds(word(4));
        ok = ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle) == 0;
    }
    if (ok && on && word(8) > 0) {
        int interval = seconds(word(8));
        ok = ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval) == 0;
    }
    // After a failure the later setsockopt calls are skipped, so they cannot overwrite its errno.
    if (!ok) throw Zemble::IOException(std::string(owner) + ".SetKeepAlive: " + std::strerror(errno));
}

int SocketOptions::GetTimeout(int fd, int option) {
    timeval value{};
    socklen_t size = sizeof value;
    if (::getsockopt(fd, SOL_SOCKET, option, &value, &size) != 0) return 0;
    return static_cast<int>(value.tv_sec * 1000 + value.tv_usec / 1000);
}

void SocketOptions::SetTimeout(int fd, int option, int milliseconds, const char* owner) {
    const int ms = std::max(0, milliseconds);
    // 2500 ms becomes 2 s and 500000 microseconds.
    timeval value{ms / 1000, (ms % 1000) * 1000};
    if (::setsockopt(fd, SOL_SOCKET, option, &value, sizeof value) != 0)
        throw Zemble::IOException(std::string(owner) + ": " + std::strerror(errno));
}

} // namespace Takrel
