/*
 * Manages the free space behind the unread bytes of one array. A writer calls Prepare, fills the
 * array from the returned position and reports the count to Submit; a reader starts at DataStart
 * and calls Consume. Prepare may move the bytes or replace the array, so pointers and offsets
 * taken earlier no longer hold.
 */
#include "framework/core/NetBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "platform/engine/base/Errors.h"

namespace Takrel {

NetBuffer::NetBuffer(int capacity) {
    if (capacity < 0) throw Zemble::ArgumentOutOfRangeException("capacity must not be negative");
    // One byte is allocated even for capacity 0, while capacity_ keeps the value asked for.
    data_.reset(new std::uint8_t[std::max(capacity, 1)]());
    capacity_ = capacity;
}

int NetBuffer::Prepare(std::int64_t length) {
    if (length < 0) throw Zemble::ArgumentOutOfRangeException("length must not be negative");
    if (static_cast<std::int64_t>(capacity_) - writePos_ >= length) return writePos_;
    // With capacity 8, 4 unread bytes at position 3 and length 4, only 1 byte is free behind them;
    // Reserve(8) slides them to 0 and the result is 4.
    Reserve(length + Payload());
    return writePos_;
}

void NetBuffer::Reserve(std::int64_t capacity) {
    if (capacity > INT_MAX) throw Zemble::ArgumentOutOfRangeException("buffer size " + std::to_string(capacity) + " is too large");
    const int unread = Payload();
    if (capacity_ >= capacity) {
        if (readPos_ != 0 && unread > 0) std::memmove(data_.get(), data_.get() + readPos_, unread);
    } else {
        // Never smaller than asked: bytes that arrive for the room asked for must all fit.
        const std::int64_t size = std::max<std::int64_t>(2 * static_cast<std::int64_t>(capacity_), capacity);
        // From capacity 16, a request for 20 gives 32 and one for 40 gives 40.
        const int grown = static_cast<int>(std::min<std::int64_t>(size, INT_MAX));
        std::shared_ptr<std::uint8_t[]> array(new std::uint8_t[grown]);
        if (unread > 0) std::memcpy(array.get(), data_.get() + readPos_, unread);
        data_ = std::move(array);
        capacity_ = grown;
    }
    readPos_ = 0;
    writePos_ = unread;
}

bool NetBuffer::Submit(int length) {
    const std::int64_t end = static_cast<std::int64_t>(writePos_) + length;
    if (end > capacity_) {
        writePos_ = capacity_;
        return false;
    }
    writePos_ = static_cast<int>(end);
    return true;
}

void NetBuffer::Consume(int length) {
    readPos_ = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(readPos_) + length, INT_MAX));
    // Consuming more than is unread empties the buffer.
    if (readPos_ >= writePos_) {
        readPos_ = 0;
        writePos_ = 0;
    }
}

} // namespace Takrel
