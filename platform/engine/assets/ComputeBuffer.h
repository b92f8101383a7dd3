#pragma once
// A GPU buffer held in CPU memory: `count` elements of `stride` bytes. Materials, property
// blocks and the globals refer to buffers, so the type sits beside them; command buffers and
// the graphics device read and write its memory.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"

namespace Zemble {

// The engine's buffer-type bits.
namespace ComputeBufferType {
constexpr int Default = 0;
constexpr int Raw = 1;
constexpr int Append = 2;
constexpr int Counter = 4;
constexpr int Constant = 8;
constexpr int Structured = 16;
constexpr int IndirectArguments = 256;
} // namespace ComputeBufferType

class ComputeBuffer : public Object {
public:
    // Raises ArgumentException for a count below 1, a stride below 1 or not a multiple of 4,
    // or a size past 2 GiB.
    ComputeBuffer(int count, int stride, int type = ComputeBufferType::Default);
    std::string TypeName() const override { return "ComputeBuffer"; }

    int count() const { return count_; }
    int stride() const { return stride_; }
    int type() const { return type_; }
    // False after Release.
    bool IsValid() const { return valid_; }
    void Release();

    // Copies `count` elements from data[managedStart..] to element bufferStart on. Every
    // range is checked (ArgumentException); the element size of T need not equal the stride,
    // only the byte ranges must fit.
    template <class T>
    void SetData(std::span<const T> data, int managedStart, int bufferStart, int count) {
        CheckManaged(data.size(), managedStart, count);
        WriteBytes(size_t(bufferStart) * sizeof(T), reinterpret_cast<const uint8_t*>(data.data() + managedStart), size_t(count) * sizeof(T));
    }
    template <class T>
    void SetData(const std::vector<T>& data) { SetData(std::span<const T>(data), 0, 0, int(data.size())); }
    template <class T>
    void GetData(std::span<T> data, int managedStart, int bufferStart, int count) const {
        CheckManaged(data.size(), managedStart, count);
        ReadBytes(size_t(bufferStart) * sizeof(T), reinterpret_cast<uint8_t*>(data.data() + managedStart), size_t(count) * sizeof(T));
    }
    template <class T>
    void GetData(std::vector<T>& data) const { GetData(std::span<T>(data), 0, 0, int(data.size())); }

    // Byte access for the device and the copies; ranges are checked.
    void WriteBytes(size_t offset, const uint8_t* bytes, size_t size);
    void ReadBytes(size_t offset, uint8_t* bytes, size_t size) const;
    std::span<const uint8_t> bytes() const { return memory_; }
    std::span<uint8_t> mutableBytes() { return memory_; }

    // The hidden counter of append and counter buffers.
    void SetCounterValue(uint32_t value);
    uint32_t counterValue() const { return counter_; }
    // The counter itself, for kernels that change it atomically while they run.
    uint32_t& counterStorage() { return counter_; }
    // Writes the source's counter as a 32-bit value at dstOffsetBytes (a multiple of 4) of dst.
    static void CopyCount(const ComputeBuffer& src, ComputeBuffer& dst, int dstOffsetBytes);

private:
    void CheckManaged(size_t size, int start, int count) const;
    void CheckRange(size_t offset, size_t size) const;

    int count_;
    int stride_;
    int type_;
    bool valid_ = true;
    uint32_t counter_ = 0;
    std::vector<uint8_t> memory_;
};

} // namespace Zemble
