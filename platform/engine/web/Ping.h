#pragma once
// Echo probes with a time-to-live, for route tracing. One probe at a time per Ping; its
// completion runs on a worker thread with the reply, or with none when no probe could be
// made (no socket, a bad address). Unprivileged either way: an ICMP datagram socket where
// the system's ping group allows it, otherwise a UDP datagram to a high port whose ICMP
// answer (time exceeded from a router, port unreachable from the host) comes back through
// the socket's error queue.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zemble {

// Status numbers of a reply; 0 is success (the target answered).
enum class PingStatus : int32_t {
    Success = 0,
    DestinationNetworkUnreachable = 11002,
    DestinationHostUnreachable = 11003,
    DestinationProtocolUnreachable = 11004,
    DestinationPortUnreachable = 11005,
    PacketTooBig = 11009,
    TimedOut = 11010,
    TtlExpired = 11013,
    Unknown = -1,
};

struct PingOptions {
    int ttl = 128;
    bool dontFragment = false;
};

struct PingReply {
    std::string address;       // the answering node; empty when nothing answered
    int64_t roundTripTime = 0; // milliseconds
    PingStatus status = PingStatus::Unknown;
};

class Ping {
public:
    using Completion = std::function<void(const std::optional<PingReply>& reply)>;
    enum class Mode { Auto, Icmp, Udp };

    explicit Ping(Completion completion, Mode mode = Mode::Auto);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // Sends one probe; the completion follows on a worker thread within about timeoutMs.
    void SendAsync(const std::string& address, int timeoutMs, const std::vector<uint8_t>& payload,
                   const PingOptions& options);
    // No completion runs after this returns (one already running finishes). Any thread,
    // including the completion's own.
    void Dispose();

    // Whether this system lets an unprivileged process open ICMP datagram sockets.
    static bool IcmpSocketsAllowed();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    Mode mode_;
};

} // namespace Zemble
