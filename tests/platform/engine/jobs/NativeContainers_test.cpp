/*
 * Exercises NativeArray and NativeList from a single thread with no jobs scheduled: zero filling,
 * bounds and argument checks, growth and disposal. Both containers are handles, so a copy refers
 * to the same storage, and one Dispose ends the life of every copy.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/jobs/NativeList.h"

using namespace Zemble;

namespace {
struct Record {
    int id;
    float x, y;
};
} // namespace

TEST(NativeArray, IsZeroFilledSharedByCopiesAndGoneForAllAfterDispose) {
    for (Allocator allocator : {Allocator::Temp, Allocator::TempJob, Allocator::Persistent}) {
        NativeArray<Record> records(3, allocator);
        EXPECT_TRUE(records.IsCreated());
        EXPECT_EQ(records.Length(), 3);
        EXPECT_EQ(records.allocator(), allocator);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(records[i].id, 0);
            EXPECT_EQ(records[i].x, 0.0f);
        }
        // Copying the handle copies no elements, so the write through copy has to show up in
        // records.
        NativeArray<Record> copy = records;
        copy[1] = {7, 1.5f, 2.5f};
        EXPECT_EQ(records[1].id, 7);  // copies share the memory

        records.Dispose();
        EXPECT_FALSE(records.IsCreated());
        EXPECT_FALSE(copy.IsCreated());
        EXPECT_THROW(copy[0], InvalidOperationException);
        // The storage was released through records, so a second release through another handle
        // must throw instead of freeing it twice.
        EXPECT_THROW(copy.Dispose(), InvalidOperationException);  // freed once only
    }
}

TEST(NativeArray, RefusesBadIndicesLengthsAndAllocators) {
    NativeArray<int> values(std::vector<int>{4, 5, 6}, Allocator::Persistent);
    const NativeArray<int>& read = values;
    EXPECT_EQ(read[2], 6);
    // With length 3 the valid indices are 0 to 2: -1 is just below, 3 is the first past the end.
    // Const and non-const access are checked separately.
    for (int index : {-1, 3, 1000}) {
        EXPECT_THROW(values[index], IndexOutOfRangeException) << index;
        EXPECT_THROW(read[index], IndexOutOfRangeException) << index;
    }
    // CopyFrom needs a source of matching length; two values for three elements are refused.
    EXPECT_THROW(values.CopyFrom(std::vector<int>{1, 2}), ArgumentException);
    values.CopyFrom(std::vector<int>{1, 2, 3});
    EXPECT_EQ(values.ToVector(), (std::vector<int>{1, 2, 3}));

    EXPECT_THROW(NativeArray<int>(-1, Allocator::Temp), ArgumentOutOfRangeException);
    EXPECT_THROW(NativeArray<int>(4, Allocator::None), ArgumentException);
    EXPECT_THROW(NativeArray<int>(4, Allocator::Invalid), ArgumentException);
    // Zero is a valid length, unlike -1. A default-constructed array also has length 0 but was
    // never created, so even AsSpan throws on it.
    EXPECT_EQ(NativeArray<int>(0, Allocator::Temp).Length(), 0);

    NativeArray<int> never;
    EXPECT_FALSE(never.IsCreated());
    EXPECT_EQ(never.Length(), 0);
    EXPECT_THROW(never[0], InvalidOperationException);
    EXPECT_THROW(never.AsSpan(), InvalidOperationException);
    values.Dispose();
}

TEST(NativeList, GrowsResizesAndRemovesWithZeroFilledNewElements) {
    NativeList<int> list(2, Allocator::Persistent);
    EXPECT_EQ(list.Length(), 0);
    EXPECT_GE(list.Capacity(), 2);
    for (int i = 1; i <= 5; ++i) list.Add(i * 10);
    EXPECT_EQ(list.ToVector(), (std::vector<int>{10, 20, 30, 40, 50}));

    // The last element fills the gap, so 50 lands where 20 was and order is lost. RemoveAt below
    // shifts the rest down and keeps the order.
    list.RemoveAtSwapBack(1);
    EXPECT_EQ(list.ToVector(), (std::vector<int>{10, 50, 30, 40}));
    list.RemoveAt(0);
    EXPECT_EQ(list.ToVector(), (std::vector<int>{50, 30, 40}));

    list.Resize(5);
    EXPECT_EQ(list.ToVector(), (std::vector<int>{50, 30, 40, 0, 0}));
    // Shrinking drops 30 and 40. Growing again must not bring these old values back, even if the
    // memory was kept.
    list.Resize(1);
    EXPECT_EQ(list.ToVector(), (std::vector<int>{50}));
    list.Resize(3);  // the elements that come back are zero again
    EXPECT_EQ(list.ToVector(), (std::vector<int>{50, 0, 0}));

    list.SetCapacity(64);
    EXPECT_GE(list.Capacity(), 64);
    list.SetCapacity(3);
    EXPECT_EQ(list.Capacity(), 3);
    EXPECT_EQ(list.ToVector(), (std::vector<int>{50, 0, 0}));
    // A capacity equal to the length of 3 was accepted above; 2 would cut off an element, so it
    // throws.
    EXPECT_THROW(list.SetCapacity(2), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Resize(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(list[3], IndexOutOfRangeException);
    EXPECT_THROW(list.RemoveAtSwapBack(3), IndexOutOfRangeException);
    EXPECT_THROW(list.RemoveAt(-1), IndexOutOfRangeException);

    // Length and capacity are both 3 here, so this Add has to grow the storage. The list handle
    // still sees length 4, which shows that copies share the length and the grown storage too.
    NativeList<int> copy = list;
    copy.Add(9);
    EXPECT_EQ(list.Length(), 4);  // copies share the list
    list.Clear();
    EXPECT_TRUE(copy.IsEmpty());
    list.Dispose();
    EXPECT_FALSE(copy.IsCreated());
    EXPECT_THROW(copy.Add(1), InvalidOperationException);
    EXPECT_THROW(NativeList<int>(Allocator::None), ArgumentException);
}
