/*
 * Drives ComputeBuffer from the CPU side: element ranges copied in and out, bad sizes and ranges
 * refused with exceptions, and an append counter copied into another buffer. Refused calls are
 * followed by a read of the same buffer, so a partial write would show.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"

using namespace Zemble;

TEST(ComputeBuffer, RangesAreCheckedAndDataRoundTrips) {
    FrameStepper frames;
    ComputeBuffer buffer(8, 4, ComputeBufferType::Structured);
    EXPECT_EQ(buffer.bytes().size(), 32u);
    std::vector<int32_t> data{1, 2, 3, 4, 5};
    // The arguments are source start, buffer start and count, all in elements, not bytes.
    buffer.SetData(std::span<const int32_t>(data), 1, 5, 3);  // 2, 3, 4 into elements 5..7
    std::vector<int32_t> back(8, -1);
    buffer.GetData(back);
    EXPECT_EQ(back, (std::vector<int32_t>{0, 0, 0, 0, 0, 2, 3, 4}));
    std::vector<int32_t> part(2);
    buffer.GetData(std::span<int32_t>(part), 0, 6, 2);
    EXPECT_EQ(part, (std::vector<int32_t>{3, 4}));

    // Past the buffer, past the source, negative: refused, memory unchanged.
    EXPECT_THROW(buffer.SetData(std::span<const int32_t>(data), 0, 6, 3), ArgumentException);
    // The source has 5 elements, and 3 + 3 = 6 runs past its end although the buffer has room.
    EXPECT_THROW(buffer.SetData(std::span<const int32_t>(data), 3, 0, 3), ArgumentException);
    EXPECT_THROW(buffer.SetData(std::span<const int32_t>(data), -1, 0, 1), ArgumentException);
    EXPECT_THROW(buffer.GetData(std::span<int32_t>(part), 0, 7, 2), ArgumentException);
    std::vector<int32_t> big(9);
    EXPECT_THROW(buffer.SetData(big), ArgumentException);
    buffer.GetData(back);
    EXPECT_EQ(back[5], 2);

    EXPECT_THROW(ComputeBuffer(0, 4), ArgumentException);
    // A stride of 6 is not a multiple of 4.
    EXPECT_THROW(ComputeBuffer(4, 6), ArgumentException);
    // 2^20 elements of 2^12 bytes make 2^32 bytes, one more than 32 bits can count.
    EXPECT_THROW(ComputeBuffer(1 << 20, 1 << 12), ArgumentException);
}

TEST(ComputeBuffer, CounterCopiesIntoAnArgumentsBuffer) {
    FrameStepper frames;
    ComputeBuffer append(16, 16, ComputeBufferType::Append);
    ComputeBuffer args(5, 4, ComputeBufferType::IndirectArguments);
    append.SetCounterValue(11);
    // The last argument is a byte offset, so 4 lands on element 1 of the 4-byte elements.
    ComputeBuffer::CopyCount(append, args, 4);
    std::vector<uint32_t> back(5);
    args.GetData(back);
    EXPECT_EQ(back, (std::vector<uint32_t>{0, 11, 0, 0, 0}));
    // Offset 20 is the end of the 5 * 4 byte buffer, and offset 2 below is not aligned to 4.
    EXPECT_THROW(ComputeBuffer::CopyCount(append, args, 20), ArgumentException);
    EXPECT_THROW(ComputeBuffer::CopyCount(append, args, 2), ArgumentException);
    args.Release();
    EXPECT_FALSE(args.IsValid());
    EXPECT_THROW(args.GetData(back), InvalidOperationException);
}
