/*
 * Collects framed messages into a batch that is filled by Add, walked with Current and Advance,
 * and emptied by Dispose. The live slots are marked by count_, not by the vector's size, because
 * disposed slots stay behind as null pointers.
 */
#include "net/NetSendPacketQueue.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
std::vector<std::unique_ptr<NetSendPacketQueue>>& pool() {
    static std::vector<std::unique_ptr<NetSendPacketQueue>> batches;
    return batches;
}
} // namespace

std::unique_ptr<NetSendPacketQueue> NetSendPacketQueue::Get() {
    auto& batches = pool();
    if (batches.empty()) return std::make_unique<NetSendPacketQueue>();
    auto batch = std::move(batches.back());
    batches.pop_back();
    return batch;
}

void NetSendPacketQueue::Free(std::unique_ptr<NetSendPacketQueue> batch) {
    if (!batch) return;
    // Done even when the batch pool is full, so that the packets reach their own pool before the
    // batch is destroyed.
    batch->Dispose();
    auto& batches = pool();
    if (static_cast<int>(batches.size()) < PoolLimit) batches.push_back(std::move(batch));
}

int NetSendPacketQueue::PoolCount() { return static_cast<int>(pool().size()); }
void NetSendPacketQueue::ClearPool() { pool().clear(); }

void NetSendPacketQueue::Dispose() {
    for (int i = 0; i < count_; ++i) NetSendPacket::Free(std::move(packets_[i]));
    count_ = 0;
    readIndex_ = 0;
}

void NetSendPacketQueue::Add(std::span<const std::uint8_t> message) {
    auto packet = NetSendPacket::Get();
    packet->Set(message);
    packet->SendOffset = 0;
    // After a batch of 3 is disposed, the next three messages refill slots 0 to 2 and a fourth
    // grows the vector.
    if (count_ < static_cast<int>(packets_.size())) packets_[count_] = std::move(packet);
    else packets_.push_back(std::move(packet));
    ++count_;
}

} // namespace Vesk::Rendering::SRP::Modules
