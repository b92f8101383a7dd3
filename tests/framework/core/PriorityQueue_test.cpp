/*
 * Checks a binary heap kept in a growing array, where the element that compares greatest is popped
 * first. Push and Pop are tested against fixed tables and a sorted reference, and then the edges
 * follow: growth, empty access, bad arguments, enumeration during growth and release of popped
 * elements. The array order is tested too, so a change to the way elements rise would show even if
 * the pop order stayed right.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/PriorityQueue.h"
#include "platform/engine/base/Errors.h"

using Takrel::PriorityQueue;

namespace {
// Empties the queue it is given and returns the elements in pop order, greatest first.
template <class T>
std::vector<T> Drain(PriorityQueue<T>& queue) {
    std::vector<T> out;
    while (queue.Count() > 0) out.push_back(queue.Pop());
    return out;
}
} // namespace

TEST(PriorityQueue, PopsGreatestFirstUnderEitherOrdering) {
    struct Case {
        std::vector<int> pushed;
        bool reversed;
        std::vector<int> popped;
    };
    const std::vector<Case> cases = {
        {{5, 1, 9, 3}, false, {9, 5, 3, 1}},
        {{5, 1, 9, 3}, true, {1, 3, 5, 9}},
        {{2, 2, 1, 2}, false, {2, 2, 2, 1}},
        {{7}, false, {7}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, false, {8, 7, 6, 5, 4, 3, 2, 1}},
        {{8, 7, 6, 5, 4, 3, 2, 1}, true, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        // A positive result ranks the first argument higher. With b - a, comparing 1 to 5 gives 4,
        // so the smaller number leaves first.
        PriorityQueue<int> queue = c.reversed ? PriorityQueue<int>([](const int& a, const int& b) { return b - a; })
                                              : PriorityQueue<int>();
        for (int v : c.pushed) queue.Push(v);
        EXPECT_EQ(queue.Top(), c.popped.front());
        EXPECT_EQ(Drain(queue), c.popped);
    }
}

TEST(PriorityQueue, SortsAManyElementMixAgainstStdSort) {
    PriorityQueue<int> queue(1);
    std::vector<int> values;
    // The fixed seed repeats the same sequence in every run, and unsigned arithmetic wraps without
    // undefined behaviour. Values fall in 0 to 99, so 500 of them must contain duplicates.
    unsigned seed = 12345;
    for (int i = 0; i < 500; ++i) {
        seed = seed * 1103515245u + 12345u;
        values.push_back(static_cast<int>((seed >> 16) % 100));
        queue.Push(values.back());
        if (i % 7 == 0) {
            // Interleave pops with pushes: remove the current greatest from the reference too.
            auto greatest = std::max_element(values.begin(), values.end());
            EXPECT_EQ(queue.Pop(), *greatest);
            // Equal values are interchangeable here, so it does not matter which duplicate is
            // erased. Pops happen at i = 0, 7, ... 497, that is 72 times, leaving 428 values for
            // the final drain.
            values.erase(greatest);
        }
    }
    std::sort(values.rbegin(), values.rend());
    EXPECT_EQ(Drain(queue), values);
}

TEST(PriorityQueue, GrowsByDoublingAndClearKeepsCapacity) {
    PriorityQueue<int> queue;
    EXPECT_EQ(queue.Capacity(), 16);
    for (int i = 0; i < 16; ++i) queue.Push(i);
    EXPECT_EQ(queue.Capacity(), 16);
    // Sixteen elements fill the array exactly; only the seventeenth makes it double.
    queue.Push(16);
    EXPECT_EQ(queue.Capacity(), 32);
    EXPECT_EQ(queue.Count(), 17);
    EXPECT_EQ(queue.Top(), 16);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Capacity(), 32);

    PriorityQueue<int> tiny(1);
    for (int i = 0; i < 5; ++i) tiny.Push(i);
    EXPECT_EQ(tiny.Capacity(), 8); // 1 -> 2 -> 4 -> 8
    EXPECT_EQ(Drain(tiny), (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST(PriorityQueue, EmptyQueueAndBadArgumentsAreRefused) {
    PriorityQueue<int> queue;
    try {
        queue.Pop();
        FAIL() << "Pop on an empty queue";
    } catch (const Zemble::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The PriorityQueue is empty.");
    }
    EXPECT_THROW(queue.Top(), Zemble::InvalidOperationException);
    queue.Push(3);
    EXPECT_EQ(queue.Pop(), 3);
    // A failed Pop must leave the count at 0 and not take it below.
    EXPECT_THROW(queue.Pop(), Zemble::InvalidOperationException);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_THROW(queue[0], Zemble::ArgumentOutOfRangeException);
    EXPECT_THROW(PriorityQueue<int>(0), Zemble::ArgumentOutOfRangeException);
}

TEST(PriorityQueue, EnumeratesInHeapOrderOverTheArrayItWasMadeOn) {
    PriorityQueue<int> queue;
    // The expected slots mean that the parent of slot i is i / 2. With (i - 1) / 2 the same pushes
    // would end as 9, 3, 5, 1.
    for (int v : {5, 1, 9, 3}) queue.Push(v);
    // 9 rises from slot 2 through slot 1 to the top; 3 stays in slot 3 under 5.
    std::vector<int> slots;
    for (int i = 0; i < queue.Count(); ++i) slots.push_back(queue[i]);
    EXPECT_EQ(slots, (std::vector<int>{9, 5, 1, 3}));
    EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), slots);

    auto e = queue.GetEnumerator();
    std::vector<int> seen;
    while (e.MoveNext()) seen.push_back(e.Current());
    EXPECT_EQ(seen, slots);
    EXPECT_FALSE(e.MoveNext()); // stays past the end
    EXPECT_THROW(e.Current(), Zemble::InvalidOperationException);
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 9);

    // Growth makes a fresh array: the enumerator keeps reading the one it was made over (with
    // the pushes that landed there before the growth) and its own count.
    for (int i = 0; i < 20; ++i) queue.Push(100 + i);
    seen.clear();
    e.Reset();
    while (e.MoveNext()) seen.push_back(e.Current());
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(queue.Count(), 24);
}

TEST(PriorityQueue, PoppedElementsAreReleased) {
    auto item = std::make_shared<int>(1);
    std::weak_ptr<int> watch = item;
    PriorityQueue<std::shared_ptr<int>> queue([](const std::shared_ptr<int>& a, const std::shared_ptr<int>& b) { return *a - *b; });
    // Moving the pointer in makes the queue its only owner, so the weak pointer expires only if
    // Pop leaves no copy behind in the array. The comparison dereferences both elements, so none
    // may be null.
    queue.Push(std::move(item));
    queue.Push(std::make_shared<int>(0));
    queue.Pop();
    queue.Pop();
    EXPECT_TRUE(watch.expired());
}
