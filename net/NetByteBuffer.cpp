/*
 * Holds bytes in one array between a read and a write position. A caller gets an offset from
 * Prepare, writes there, reports the count through Submit and later drops used bytes with Consume.
 * An offset goes stale at the next Prepare, which may move the bytes.
 */
#include "net/NetByteBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "platform/engine/Errors.h"

namespace Vesk::Rendering::SRP::Modules {

NetByteBuffer::NetByteBuffer(int capacity) {
    if (capacity < 0) throw Zemble::ArgumentOutOfRangeException("capacity must not be negative");
    data_.reset(new std::uint8_t[std::max(capacity, 1)]);
    capacity_ = capacity;
}

int NetByteBuffer::Prepare(std::int64_t n) {
    if (n < 0) throw Zemble::ArgumentOutOfRangeException("length must not be negative");
    if (static_cast<std::int64_t>(capacity_) - writePos_ >= n) return writePos_;
    Reserve(n + Payload());
    return writePos_;
}

// Needs the total of held and new bytes. With capacity 8 and 2 bytes held at position 6,
// Prepare(4) needs 6 and only moves them to the front; Prepare(20) needs 22, more than twice 8,
// and allocates 22.
void NetByteBuffer::Reserve(std::int64_t needed) {
    if (needed > INT_MAX) throw Zemble::ArgumentOutOfRangeException("buffer size " + std::to_string(needed) + " is too large");
    const int held = Payload();
    if (capacity_ >= needed) {
        if (readPos_ != 0 && held > 0) std::memmove(data_.get(), data_.get() + readPos_, held);
    } else {
        const std::int64_t size = std::max<std::int64_t>(2 * static_cast<std::int64_t>(capacity_), needed);
        const int newCapacity = static_cast<int>(std::min<std::int64_t>(size, INT_MAX));
        std::shared_ptr<std::uint8_t[]> grown(new std::uint8_t[newCapacity]);
        if (held > 0) std::memcpy(grown.get(), data_.get() + readPos_, held);
        data_ = std::move(grown);
        capacity_ = newCapacity;
    }
    readPos_ = 0;
    writePos_ = held;
}

bool NetByteBuffer::Submit(int n) {
    const std::int64_t end = static_cast<std::int64_t>(writePos_) + n;
    if (end > capacity_) {
        // A count past the end is cut to the capacity, so the write position never leaves the
        // array.
        writePos_ = capacity_;
        return false;
    }
    writePos_ = static_cast<int>(end);
    return true;
}

void NetByteBuffer::Consume(int n) {
    readPos_ = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(readPos_) + n, INT_MAX));
    if (readPos_ >= writePos_) {
        readPos_ = 0;
        writePos_ = 0;
    }
}

} // namespace Vesk::Rendering::SRP::Modules
