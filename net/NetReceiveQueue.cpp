/*
 * Copies whole messages back to back into one byte buffer and keeps their lengths in a deque,
 * which alone marks where each message ends. Enqueue and Dequeue must change both together, or
 * every later message would be cut at the wrong place.
 */
#include "net/NetReceiveQueue.h"

#include <cstring>

namespace Vesk::Rendering::SRP::Modules {

NetReceiveQueue::NetReceiveQueue() : buffer_(InitialCapacity) {}

void NetReceiveQueue::Enqueue(const std::uint8_t* source, int offset, int length) {
    const int index = buffer_.Prepare(length);
    if (length > 0) std::memcpy(buffer_.Data() + index, source + offset, length);
    buffer_.Submit(length);
    // An empty message still gets an entry, so it is counted and delivered in its turn.
    lengths_.push_back(length);
}

void NetReceiveQueue::Dequeue(std::uint8_t* destination) {
    const int length = lengths_.front();
    lengths_.pop_front();
    if (length > 0) std::memcpy(destination, buffer_.Data() + buffer_.ReadPos(), length);
    buffer_.Consume(length);
}

void NetReceiveQueue::ForEach(const std::function<void(const std::uint8_t*, int)>& visit) const {
    // With a read position of 10 and lengths 3 and 5, the visits start at 10 and 13.
    int position = buffer_.ReadPos();
    for (int length : lengths_) {
        visit(buffer_.Data() + position, length);
        position += length;
    }
}

} // namespace Vesk::Rendering::SRP::Modules
