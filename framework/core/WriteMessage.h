#pragma once
// One framed outgoing message of the framework TCP client (4-byte little-endian length, then
// the payload), pooled with its stream.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/base/Delegate.h"

namespace Takrel {

class WriteMessage {
public:
    static constexpr int PoolCount = 8;

    // Main thread only.
    static std::unique_ptr<WriteMessage> Alloc();
    static void Free(std::unique_ptr<WriteMessage> message);
    static int PooledCount();
    static void ClearPool();

    void SetData(std::span<const std::uint8_t> data);

    int Length() const { return length_; }
    const std::uint8_t* Buffer() const { return stream_.data(); }
    int BufferLength() const { return static_cast<int>(stream_.size()); }

    int ByteSended = 0;
    // The sender's completion callback, or null.
    Zemble::Delegate<void()> Context;

private:
    int length_ = 0;
    std::vector<std::uint8_t> stream_;
};

} // namespace Takrel
