#pragma once
// One batch of outgoing packets. The batch being written belongs to the write completions
// until its last packet is out; everything else (and the pools) is main-thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "net/NetSendPacket.h"

namespace Vesk::Rendering::SRP::Modules {

class NetSendPacketQueue {
public:
    static constexpr int PoolLimit = 2;

    static std::unique_ptr<NetSendPacketQueue> Get();
    // Disposes the batch, then keeps it while the pool holds fewer than PoolLimit batches.
    static void Free(std::unique_ptr<NetSendPacketQueue> batch);
    static int PoolCount();
    static void ClearPool();

    // Frees every packet back to its pool; the slots are kept for reuse.
    void Dispose();
    void Add(std::span<const std::uint8_t> message);
    void Advance() { ++readIndex_; }

    int Count() const { return count_; }
    int ReadIndex() const { return readIndex_; }
    int Payload() const { return count_ - readIndex_; }
    NetSendPacket& Current() { return *packets_[readIndex_]; }
    NetSendPacket& At(int index) { return *packets_[index]; }
    const NetSendPacket& At(int index) const { return *packets_[index]; }

private:
    std::vector<std::unique_ptr<NetSendPacket>> packets_;
    int count_ = 0;
    int readIndex_ = 0;
};

} // namespace Vesk::Rendering::SRP::Modules
