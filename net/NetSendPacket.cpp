/*
 * Builds length-prefixed frames and recycles the packets that carry them through one static pool.
 * A packet goes from Get through Set to Free, which takes ownership back. The pool has no lock,
 * which is why it must stay on one thread.
 */
#include "net/NetSendPacket.h"

#include <climits>

#include "platform/engine/base/Errors.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
std::vector<std::unique_ptr<NetSendPacket>>& pool() {
    static std::vector<std::unique_ptr<NetSendPacket>> packets;
    return packets;
}
} // namespace

std::unique_ptr<NetSendPacket> NetSendPacket::Get() {
    auto& packets = pool();
    if (packets.empty()) return std::make_unique<NetSendPacket>();
    auto packet = std::move(packets.back());
    packets.pop_back();
    return packet;
}

void NetSendPacket::Free(std::unique_ptr<NetSendPacket> packet) {
    if (!packet) return;
    auto& packets = pool();
    if (static_cast<int>(packets.size()) < PoolLimit) {
        // Only the counters are reset. The old frame stays in the stream until the next Set, so
        // Length() still reports it for a pooled packet.
        packet->length_ = 0;
        packet->SendOffset = 0;
        packets.push_back(std::move(packet));
    }
}

int NetSendPacket::PoolCount() { return static_cast<int>(pool().size()); }
void NetSendPacket::ClearPool() { pool().clear(); }

void NetSendPacket::Set(std::span<const std::uint8_t> message) {
    // The frame's length is 32 bits on the wire, and the send path counts in 32-bit ints.
    if (message.size() > static_cast<std::size_t>(INT_MAX - 4))
        throw Zemble::ArgumentOutOfRangeException("message is too long to be framed");
    const auto size = static_cast<std::uint32_t>(message.size());
    if (hasStream_) {
        // Clearing keeps the capacity, so a reused packet allocates again only for a frame larger
        // than it has held.
        stream_.clear();
    } else {
        stream_.reserve(size + 4);
        hasStream_ = true;
    }
    // Lowest byte first: a 300-byte message starts with 2C 01 00 00, and Length() becomes 304.
    stream_.push_back(static_cast<std::uint8_t>(size));
    stream_.push_back(static_cast<std::uint8_t>(size >> 8));
    stream_.push_back(static_cast<std::uint8_t>(size >> 16));
    stream_.push_back(static_cast<std::uint8_t>(size >> 24));
    stream_.insert(stream_.end(), message.begin(), message.end());
    length_ = size;
}

} // namespace Vesk::Rendering::SRP::Modules
