#pragma once
// The complete messages received and not yet delivered: their bytes back to back (without
// length prefixes) in one byte buffer, and their lengths oldest first.
#include <cstdint>
#include <deque>
#include <functional>

#include "net/NetByteBuffer.h"

namespace Vesk::Rendering::SRP::Modules {

class NetReceiveQueue {
public:
    static constexpr int InitialCapacity = 65536;

    NetReceiveQueue();

    void Enqueue(const std::uint8_t* source, int offset, int length);
    int Count() const { return static_cast<int>(lengths_.size()); }
    // Only asked when Count is at least 1.
    int PeekLength() const { return lengths_.front(); }
    // Copies the oldest message to the front of destination (at least as long) and removes it.
    void Dequeue(std::uint8_t* destination);

    // Visits the queued messages oldest first, without removing them.
    void ForEach(const std::function<void(const std::uint8_t* message, int length)>& visit) const;

    const NetByteBuffer& Buffer() const { return buffer_; }

private:
    NetByteBuffer buffer_;
    std::deque<int> lengths_;
};

} // namespace Vesk::Rendering::SRP::Modules
