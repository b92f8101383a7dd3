/*
 * Keeps a buffer's contents in a byte vector and guards access to it. The SetData and GetData
 * templates check the caller's span with CheckManaged, then go through WriteBytes or ReadBytes,
 * which check the buffer's side with CheckRange before copying.
 */
#include "platform/engine/assets/ComputeBuffer.h"

#include "platform/engine/base/Errors.h"

namespace Zemble {

ComputeBuffer::ComputeBuffer(int count, int stride, int type) : count_(count), stride_(stride), type_(type) {
    if (count <= 0) throw ArgumentException("ComputeBuffer count must be positive");
    if (stride <= 0 || stride % 4 != 0) throw ArgumentException("ComputeBuffer stride must be a positive multiple of 4");
    // Widened before multiplying: 65536 elements of 65536 bytes would overflow an int.
    if (int64_t(count) * int64_t(stride) > int64_t(INT32_MAX)) throw ArgumentException("ComputeBuffer is too large");
    memory_.assign(size_t(count) * size_t(stride), 0);
}

// Once released, even a zero-length copy throws, while count, stride and the counter keep their
// values.
void ComputeBuffer::Release() {
    valid_ = false;
    memory_.clear();
    memory_.shrink_to_fit();
}

void ComputeBuffer::CheckManaged(size_t size, int start, int count) const {
    // Signs are tested before the casts, which would turn negatives into huge values. For 10
    // elements, start 8 with count 3 fails, but start 10 with count 0 passes.
    if (start < 0 || count < 0 || size_t(start) + size_t(count) > size)
        throw ArgumentException("Bad indices/count arguments (managedBufferStartIndex:" + std::to_string(start) +
                                " count:" + std::to_string(count) + ")");
}

void ComputeBuffer::CheckRange(size_t offset, size_t size) const {
    if (!valid_) throw InvalidOperationException("ComputeBuffer has been released");
    // Subtracting avoids a sum that could wrap around. A negative bufferStart from SetData arrives
    // here as a huge offset and fails the first test.
    if (offset > memory_.size() || size > memory_.size() - offset)
        throw ArgumentException("ComputeBuffer range " + std::to_string(offset) + "+" + std::to_string(size) +
                                " is outside its " + std::to_string(memory_.size()) + " bytes");
}

void ComputeBuffer::WriteBytes(size_t offset, const uint8_t* bytes, size_t size) {
    CheckRange(offset, size);
    if (size) std::memcpy(memory_.data() + offset, bytes, size);
}

void ComputeBuffer::ReadBytes(size_t offset, uint8_t* bytes, size_t size) const {
    CheckRange(offset, size);
    if (size) std::memcpy(bytes, memory_.data() + offset, size);
}

void ComputeBuffer::SetCounterValue(uint32_t value) { counter_ = value; }

void ComputeBuffer::CopyCount(const ComputeBuffer& src, ComputeBuffer& dst, int dstOffsetBytes) {
    if (dstOffsetBytes < 0 || dstOffsetBytes % 4 != 0) throw ArgumentException("CopyCount offset must be a non-negative multiple of 4");
    uint32_t value = src.counter_;
    // WriteBytes checks the end of dst: in a 16-byte buffer, offset 12 is the last that fits.
    dst.WriteBytes(size_t(dstOffsetBytes), reinterpret_cast<const uint8_t*>(&value), sizeof(value));
}

} // namespace Zemble
