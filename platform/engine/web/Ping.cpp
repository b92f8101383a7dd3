/*
 * Sends IPv4 probes and reports each outcome to a completion. SendAsync starts a detached thread
 * that runs one blocking Probe, either an ICMP echo or a UDP datagram to a high port. ICMP errors
 * from routers or the target are read from the socket's error queue and turned into a status. The
 * threads share ownership of a small block with the Ping, so it may be destroyed while they run;
 * Dispose then keeps late answers from reaching the completion.
 */
#include "platform/engine/web/Ping.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace Zemble {

struct Ping::Shared {
    // Recursive so that a completion can dispose of its own Ping on the same thread without
    // deadlock.
    std::recursive_mutex callMutex;  // held while the completion runs
    bool disposed = false;
    Completion completion;
    std::atomic<uint16_t> sequence{0};
};

namespace {

constexpr uint16_t kFirstUdpPort = 33434;

struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) close(fd);
    }
};

// The Internet checksum: 16-bit big-endian words are added, carries folded back in and the result
// inverted. An echo header with sequence 1 and no payload sums to 0x0800 + 0x0001 = 0x0801, giving
// 0xF7FE. An odd last byte counts as the high half of a word.
uint16_t Checksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2) sum += uint32_t(data[i] << 8 | data[i + 1]);
    if (size % 2) sum += uint32_t(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return htons(uint16_t(~sum));
}

std::string Text(const in_addr& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

PingStatus StatusOfIcmp(uint8_t type, uint8_t code) {
    if (type == ICMP_TIME_EXCEEDED) return PingStatus::TtlExpired;
    if (type != ICMP_DEST_UNREACH) return PingStatus::Unknown;
    switch (code) {
    case ICMP_NET_UNREACH: return PingStatus::DestinationNetworkUnreachable;
    case ICMP_HOST_UNREACH: return PingStatus::DestinationHostUnreachable;
    case ICMP_PROT_UNREACH: return PingStatus::DestinationProtocolUnreachable;
    case ICMP_PORT_UNREACH: return PingStatus::DestinationPortUnreachable;
    case ICMP_FRAG_NEEDED: return PingStatus::PacketTooBig;
    default: return PingStatus::DestinationHostUnreachable;
    }
}

// One probe, blocking the worker until an answer or the time-out. Null: no probe was made.
std::optional<PingReply> Probe(bool icmp, const std::string& address, int timeoutMs, const std::vector<uint8_t>& payload,
                               const PingOptions& options, uint16_t sequence) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    // Takes dotted IPv4 text only; a host name ends here with no probe made.
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) return std::nullopt;
    Socket s;
    s.fd = icmp ? socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP) : socket(AF_INET, SOCK_DGRAM, 0);
    if (s.fd < 0) return std::nullopt;
    int ttl = options.ttl, on = 1;
    // With don't-fragment set, a packet over the path's limit is refused with EMSGSIZE instead of
    // being split.
    int pmtu = options.dontFragment ? IP_PMTUDISC_DO : IP_PMTUDISC_DONT;
    setsockopt(s.fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
    // Makes the kernel queue ICMP errors with the address of their sender, which the MSG_ERRQUEUE
    // read below depends on.
    setsockopt(s.fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
    setsockopt(s.fd, IPPROTO_IP, IP_MTU_DISCOVER, &pmtu, sizeof pmtu);

    std::vector<uint8_t> packet;
    if (icmp) {
        packet.resize(sizeof(icmphdr) + payload.size());
        icmphdr header{};
        header.type = ICMP_ECHO;
        // The echo identifier stays zero because Linux fills in its own for this kind of socket.
        header.un.echo.sequence = htons(sequence);
        std::memcpy(packet.data(), &header, sizeof header);
        std::memcpy(packet.data() + sizeof header, payload.data(), payload.size());
        uint16_t sum = Checksum(packet.data(), packet.size());
        std::memcpy(packet.data() + offsetof(icmphdr, checksum), &sum, sizeof sum);
    } else {
        packet = payload;
        // Spreads probes over ports 33434 to 33497: sequence 65 goes to 33435.
        target.sin_port = htons(uint16_t(kFirstUdpPort + sequence % 64));
    }
    if (connect(s.fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) return std::nullopt;

    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    PingReply reply;
    if (send(s.fd, packet.data(), packet.size(), 0) < 0) {
        // A refused send (a message too big with don't-fragment) still queued its error.
        if (errno != EMSGSIZE && errno != ECONNREFUSED && errno != EHOSTUNREACH && errno != ENETUNREACH) return std::nullopt;
    }
    while (true) {
        // Worked out again on each pass, so ignored wake-ups do not stretch the time-out: with
        // 1000 ms allowed and 300 gone, poll waits at most 700.
        int left = timeoutMs - int(elapsed());
        if (left <= 0) {
            reply.status = PingStatus::TimedOut;
            reply.roundTripTime = 0;
            return reply;
        }
        pollfd p{s.fd, POLLIN | POLLERR, 0};
        int ready = poll(&p, 1, left);
        if (ready < 0 && errno == EINTR) continue;
        // A poll that ran out goes round once more, and the check above turns it into TimedOut.
        if (ready <= 0) continue;
        if (p.revents & POLLERR) {
            uint8_t data[512];
            uint8_t control[512];
            sockaddr_in from{};
            iovec io{data, sizeof data};
            msghdr message{};
            message.msg_name = &from;
            message.msg_namelen = sizeof from;
            message.msg_iov = &io;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            if (recvmsg(s.fd, &message, MSG_ERRQUEUE) < 0) continue;
            for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
                if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR) continue;
                sock_extended_err error;
                std::memcpy(&error, CMSG_DATA(c), sizeof error);
                // The offender's address lies right behind the error in the control buffer, so it
                // is found from there and not from the copy.
                auto* offender = reinterpret_cast<sockaddr_in*>(SO_EE_OFFENDER(reinterpret_cast<sock_extended_err*>(CMSG_DATA(c))));
                reply.roundTripTime = elapsed();
                // Other origins, such as the local refusal of an oversized packet, have no remote
                // sender, so the address is left unset.
                if (error.ee_origin == SO_EE_ORIGIN_ICMP) {
                    reply.address = Text(offender->sin_addr);
                    reply.status = StatusOfIcmp(error.ee_type, error.ee_code);
                    // The host itself refusing the probe's port is the UDP form's echo reply.
                    if (!icmp && reply.status == PingStatus::DestinationPortUnreachable && reply.address == address)
                        reply.status = PingStatus::Success;
                } else {
                    reply.status = error.ee_errno == EMSGSIZE ? PingStatus::PacketTooBig : PingStatus::Unknown;
                }
                return reply;
            }
            continue;
        }
        if (p.revents & POLLIN) {
            uint8_t data[2048];
            ssize_t n = recv(s.fd, data, sizeof data, 0);
            if (n < 0) continue;
            if (icmp) {
                // Anything but an echo reply is passed over and the wait goes on.
                if (size_t(n) < sizeof(icmphdr) || data[0] != ICMP_ECHOREPLY) continue;
            }
            reply.address = address;
            reply.roundTripTime = elapsed();
            reply.status = PingStatus::Success;
            return reply;
        }
    }
}

} // namespace

Ping::Ping(Completion completion, Mode mode) : shared_(std::make_shared<Shared>()), mode_(mode) {
    shared_->completion = std::move(completion);
    // Settled once here, so all sends of this Ping use the same form.
    if (mode_ == Mode::Auto) mode_ = IcmpSocketsAllowed() ? Mode::Icmp : Mode::Udp;
}

Ping::~Ping() { Dispose(); }

void Ping::SendAsync(const std::string& address, int timeoutMs, const std::vector<uint8_t>& payload,
                     const PingOptions& options) {
    bool icmp = mode_ == Mode::Icmp;
    // Taken on the calling thread, so numbers follow the order of the calls; after 65535 comes 0.
    uint16_t sequence = shared_->sequence++;
    std::thread([shared = shared_, icmp, address, timeoutMs, payload, options, sequence] {
        std::optional<PingReply> reply = Probe(icmp, address, timeoutMs, payload, options, sequence);
        // Held through the completion, so Dispose on another thread returns only after a running
        // completion has finished, and none starts later.
        std::lock_guard lock(shared->callMutex);
        if (shared->disposed || !shared->completion) return;
        Completion completion = shared->completion;
        completion(reply);
    }).detach();
}

void Ping::Dispose() {
    std::lock_guard lock(shared_->callMutex);
    shared_->disposed = true;
}

// Finds out by opening such a socket, since Linux decides by the process's group whether it may.
bool Ping::IcmpSocketsAllowed() {
    int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0) return false;
    close(fd);
    return true;
}

} // namespace Zemble
