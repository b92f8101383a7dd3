#pragma once
// One framed outgoing message: the 4-byte little-endian length and the message, in a stream
// that is kept with its grown capacity while the packet is pooled and reused.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Vesk::Rendering::SRP::Modules {

class NetSendPacket {
public:
    static constexpr int PoolLimit = 20;

    // Main thread only: the top of the pool, or a new packet without a stream.
    static std::unique_ptr<NetSendPacket> Get();
    // Back onto the pool (with its stream) while it holds fewer than PoolLimit packets.
    static void Free(std::unique_ptr<NetSendPacket> packet);
    static int PoolCount();
    static void ClearPool();

    void Set(std::span<const std::uint8_t> message);

    std::uint32_t MessageLength() const { return length_; }
    const std::uint8_t* Buffer() const { return stream_.data(); }
    // 4 + the message's length, or 0 while the packet has no stream.
    int Length() const { return static_cast<int>(stream_.size()); }
    bool HasStream() const { return hasStream_; }
    std::size_t StreamCapacity() const { return stream_.capacity(); }

    int SendOffset = 0;

private:
    std::uint32_t length_ = 0;
    std::vector<std::uint8_t> stream_;
    bool hasStream_ = false;
};

} // namespace Vesk::Rendering::SRP::Modules
