/*
 * Recycles messages through one static pool and frames payloads into their streams. A message goes
 * from Alloc to SetData, is sent, and returns through Free, which hands ownership back.
 */
#include "framework/core/WriteMessage.h"

#include <climits>

#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {
std::vector<std::unique_ptr<WriteMessage>>& pool() {
    static std::vector<std::unique_ptr<WriteMessage>> messages;
    return messages;
}
} // namespace

std::unique_ptr<WriteMessage> WriteMessage::Alloc() {
    auto& messages = pool();
    if (messages.empty()) return std::make_unique<WriteMessage>();
    auto message = std::move(messages.back());
    messages.pop_back();
    return message;
}

void WriteMessage::Free(std::unique_ptr<WriteMessage> message) {
    if (!message) return;
    auto& messages = pool();
    // With PoolCount messages already idle, returning here lets the unique_ptr destroy this one.
    if (static_cast<int>(messages.size()) >= PoolCount) return;
    // stream_ is left as it is, so its capacity serves the next SetData.
    message->length_ = 0;
    message->ByteSended = 0;
    message->Context = nullptr;
    messages.push_back(std::move(message));
}

int WriteMessage::PooledCount() { return static_cast<int>(pool().size()); }
void WriteMessage::ClearPool() { pool().clear(); }

void WriteMessage::SetData(std::span<const std::uint8_t> data) {
    // The limit leaves room for the header, so BufferLength still fits an int.
    if (data.size() > static_cast<std::size_t>(INT_MAX - 4)) throw Zemble::ArgumentOutOfRangeException("message is too long to be framed");
    const auto n = static_cast<std::uint32_t>(data.size());
    stream_.clear();
    stream_.reserve(4 + data.size());
    // A payload of 300 bytes gives the header 2C 01 00 00, Length 300 and BufferLength 304.
    stream_.push_back(static_cast<std::uint8_t>(n));
    stream_.push_back(static_cast<std::uint8_t>(n >> 8));
    stream_.push_back(static_cast<std::uint8_t>(n >> 16));
    stream_.push_back(static_cast<std::uint8_t>(n >> 24));
    stream_.insert(stream_.end(), data.begin(), data.end());
    length_ = static_cast<int>(n);
}

} // namespace Takrel
