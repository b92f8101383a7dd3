#pragma once
// Socket options shared by the TCP clients: the keep-alive block (three little-endian 32-bit
// words: on/off, time, interval, both in milliseconds) and the send/receive time-outs.
#include <array>
#include <cstdint>

namespace Takrel {

class SocketOptions {
public:
    static std::array<std::uint8_t, 12> KeepAliveBlock(std::uint32_t onOff, std::uint32_t time, std::uint32_t interval);
    // Applies a keep-alive block to an open socket; throws IOException("<owner>.SetKeepAlive: ...").
    static void ApplyKeepAlive(int fd, const std::array<std::uint8_t, 12>& block, const char* owner);
    // The SO_RCVTIMEO / SO_SNDTIMEO value in milliseconds; 0 when it cannot be read.
    static int GetTimeout(int fd, int option);
    // Negative values count as 0 (no time-out); throws IOException("<owner>: ...").
    static void SetTimeout(int fd, int option, int milliseconds, const char* owner);
};

} // namespace Takrel
