#pragma once
// A binary max-heap with a pluggable three-way comparer. Slot 0 holds the greatest element;
// below it the classic one-based layout: the parent of slot n (n >= 1) is n / 2, the children
// of slot n are 2n and 2n + 1, and slot 0's only child is slot 1. Main thread only.
#include <compare>
#include <functional>
#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/base/Errors.h"

namespace Takrel {

template <class T>
class PriorityQueue {
public:
    // Returns > 0 when a is greater than b, 0 when equal, < 0 when smaller.
    using Comparer = std::function<int(const T& a, const T& b)>;

    static constexpr int DefaultCapacity = 16;

    PriorityQueue() : PriorityQueue(DefaultCapacity, Comparer{}) {}
    explicit PriorityQueue(int capacity) : PriorityQueue(capacity, Comparer{}) {}
    explicit PriorityQueue(Comparer comparer) : PriorityQueue(DefaultCapacity, std::move(comparer)) {}
    PriorityQueue(int capacity, Comparer comparer)
        : comparer_(comparer ? std::move(comparer) : Comparer(DefaultCompare)) {
        // Growth doubles the element count, so an empty array could never grow.
        if (capacity < 1) throw Zemble::ArgumentOutOfRangeException("The capacity of a PriorityQueue must be at least 1.");
        heap_ = std::make_shared<std::vector<T>>(static_cast<std::size_t>(capacity));
    }

    int Count() const { return count_; }
    int Capacity() const { return static_cast<int>(heap_->size()); }

    void Push(T value) {
        if (count_ == Capacity()) Grow(static_cast<std::size_t>(count_) * 2);
        int n = count_++;
        SiftUp(n, std::move(value));
    }

    T Pop() {
        ThrowIfEmpty();
        std::vector<T>& heap = *heap_;
        T top = std::move(heap[0]);
        --count_;
        T last = std::move(heap[count_]);
        heap[count_] = T{}; // stale slots hold nothing alive
        if (count_ > 0) SiftDown(0, std::move(last));
        return top;
    }

    const T& Top() const {
        ThrowIfEmpty();
        return (*heap_)[0];
    }

    void Clear() {
        for (int i = 0; i < count_; ++i) (*heap_)[i] = T{};
        count_ = 0;
    }

    // The element in heap slot index (heap order, not sorted).
    const T& operator[](int index) const {
        if (index < 0 || index >= count_)
            throw Zemble::ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.");
        return (*heap_)[index];
    }

    // Iteration over slots 0 .. Count - 1 in heap order, of the array as it was when made.
    class Enumerator {
    public:
        bool MoveNext() {
            if (index_ < count_) ++index_;
            return index_ < count_;
        }
        const T& Current() const {
            if (index_ < 0 || index_ >= count_) throw Zemble::InvalidOperationException("Enumeration has either not started or has already finished.");
            return (*heap_)[index_];
        }
        void Reset() { index_ = -1; }
        void Dispose() {}

    private:
        friend class PriorityQueue;
        Enumerator(std::shared_ptr<const std::vector<T>> heap, int count) : heap_(std::move(heap)), count_(count) {}
        std::shared_ptr<const std::vector<T>> heap_;
        int count_;
        int index_ = -1;
    };

    Enumerator GetEnumerator() const { return Enumerator(heap_, count_); }

    auto begin() const { return heap_->cbegin(); }
    auto end() const { return heap_->cbegin() + count_; }

private:
    static int DefaultCompare(const T& a, const T& b) {
        auto order = std::compare_three_way{}(a, b);
        return order > 0 ? 1 : (order < 0 ? -1 : 0);
    }

    void ThrowIfEmpty() const {
        if (count_ <= 0) throw Zemble::InvalidOperationException("The PriorityQueue is empty.");
    }

    void Grow(std::size_t size) {
        // A fresh array, so enumerators made before keep the array they were made over.
        auto bigger = std::make_shared<std::vector<T>>(size);
        if constexpr (std::is_copy_assignable_v<T>) {
            if (heap_.use_count() > 1) {
                std::copy(heap_->begin(), heap_->begin() + count_, bigger->begin());
                heap_ = std::move(bigger);
                return;
            }
        }
        std::move(heap_->begin(), heap_->begin() + count_, bigger->begin());
        heap_ = std::move(bigger);
    }

    void SiftUp(int n, T value) {
        std::vector<T>& heap = *heap_;
        while (n > 0) {
            int p = n / 2;
            if (comparer_(value, heap[p]) > 0) {
                heap[n] = std::move(heap[p]);
                n = p;
            } else {
                break;
            }
        }
        heap[n] = std::move(value);
    }

    void SiftDown(int n, T value) {
        std::vector<T>& heap = *heap_;
        int c = n == 0 ? 1 : 2 * n;
        while (c < count_) {
            // Slot 0 has one child; between equal children the lower slot wins.
            if (n != 0 && c + 1 < count_ && comparer_(heap[c + 1], heap[c]) > 0) ++c;
            if (comparer_(value, heap[c]) >= 0) break;
            heap[n] = std::move(heap[c]);
            n = c;
            c = 2 * n;
        }
        heap[n] = std::move(value);
    }

    Comparer comparer_;
    std::shared_ptr<std::vector<T>> heap_;
    int count_ = 0;
};

} // namespace Takrel
