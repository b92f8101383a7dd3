/*
 * Wraps a std::vector in shared storage that also carries the job use counts, so that copies of a
 * created list see the same elements, length and disposal. Element access passes an index test and
 * then a read or write check. Length and capacity changes go through Changing, which tests for
 * disposal and job use before the vector is touched.
 */
#pragma once
// A growable list of plain values in native memory, handed to jobs by value like NativeArray:
// copies share the same list. Element access is checked as in NativeArray; Add, Resize,
// capacity changes and removals move memory, so they are refused while a job uses the list
// (or inside a parallel-for job), in every build.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/jobs/Allocator.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/jobs/NativeContainerSafety.h"

namespace Zemble {

template <class T>
class NativeList {
    static_assert(std::is_trivially_copyable_v<T>, "native containers hold plain values");

public:
    // Makes no storage: Length and Capacity give 0, while element access, Add and Dispose throw.
    // Copies of such a list have nothing to share.
    NativeList() = default;
    explicit NativeList(Allocator allocator) : NativeList(0, allocator) {}
    NativeList(int initialCapacity, Allocator allocator) {
        NativeAllocation::CheckAllocator(allocator);
        NativeAllocation::CheckLength(initialCapacity);
        storage_ = std::make_shared<Storage>();
        storage_->items.reserve(static_cast<std::size_t>(initialCapacity));
        // Kept for allocator() to report; the vector itself uses the standard allocator.
        storage_->allocator = allocator;
    }

    bool IsCreated() const { return storage_ && !storage_->disposed(); }
    // A job that writes the list may change its length: these count as reads.
    int Length() const {
        if (!storage_) return 0;
        storage_->CheckRead();
        return static_cast<int>(storage_->items.size());
    }
    int Capacity() const {
        if (!storage_) return 0;
        storage_->CheckRead();
        return static_cast<int>(storage_->items.capacity());
    }
    bool IsEmpty() const { return Length() == 0; }
    Allocator allocator() const { return storage_ ? storage_->allocator : Allocator::Invalid; }

    // The reference holds only until the list's memory moves, as in an Add beyond the capacity or
    // a SetCapacity.
    T& operator[](int index) {
        Storage* s = Checked(index);
        s->CheckWrite();
        return s->items[static_cast<std::size_t>(index)];
    }
    const T& operator[](int index) const {
        Storage* s = Checked(index);
        s->CheckRead();
        return s->items[static_cast<std::size_t>(index)];
    }

    void Add(const T& value) { Changing()->items.push_back(value); }
    void AddRange(std::span<const T> values) {
        Storage* s = Changing();
        s->items.insert(s->items.end(), values.begin(), values.end());
    }
    // New elements are zero-filled; shrinking keeps the capacity.
    void Resize(int length) {
        NativeAllocation::CheckLength(length);
        Changing()->items.resize(static_cast<std::size_t>(length));
    }
    // Never below the length.
    void SetCapacity(int capacity) {
        Storage* s = Changing();
        if (capacity < static_cast<int>(s->items.size()))
            throw ArgumentOutOfRangeException("capacity " + std::to_string(capacity) + " is below the length " +
                                              std::to_string(s->items.size()));
        if (static_cast<std::size_t>(capacity) > s->items.capacity()) {
            s->items.reserve(static_cast<std::size_t>(capacity));
        } else {
            // reserve never shrinks a vector, so a lower capacity needs a fresh one. With 3
            // elements, capacity 16 and a request for 4, the 3 are copied into a vector reserved
            // for 4 and swapped in; the old memory is freed with shrunk at the end of the block.
            std::vector<T> shrunk;
            shrunk.reserve(static_cast<std::size_t>(capacity));
            shrunk.assign(s->items.begin(), s->items.end());
            s->items.swap(shrunk);
        }
    }
    void Clear() { Changing()->items.clear(); }
    // The last element takes the removed one's place.
    void RemoveAtSwapBack(int index) {
        Storage* s = Checked(index);
        Changing();
        // Removing index 1 from 10, 20, 30, 40 leaves 10, 40, 30. This moves one element whatever
        // the length, but changes the order. The last element is assigned to itself and then
        // dropped.
        s->items[static_cast<std::size_t>(index)] = s->items.back();
        s->items.pop_back();
    }
    void RemoveAt(int index) {
        Storage* s = Checked(index);
        Changing();
        s->items.erase(s->items.begin() + index);
    }

    std::span<T> AsSpan() {
        Storage* s = Created();
        s->CheckWrite();
        return {s->items.data(), s->items.size()};
    }
    std::span<const T> AsReadOnlySpan() const {
        Storage* s = Created();
        s->CheckRead();
        return {s->items.data(), s->items.size()};
    }
    std::vector<T> ToVector() const {
        std::span<const T> values = AsReadOnlySpan();
        return {values.begin(), values.end()};
    }

    void Dispose() {
        Storage* s = Created();
        s->CheckDispose();
        s->MarkDisposed();
        // clear() would keep the capacity; the swap with an empty temporary frees the memory at
        // once, even while other copies hold the storage.
        std::vector<T>().swap(s->items);
    }

    std::shared_ptr<NativeContainerSafety> Safety() const {
        Created();
        // Shares ownership, so the counts stay alive for the holder even after the last copy of
        // the list is gone.
        return storage_;
    }

private:
    struct Storage : NativeContainerSafety {
        std::vector<T> items;
        Allocator allocator = Allocator::Invalid;
    };

    Storage* Checked(int index) const {
        Storage* s = storage_.get();
        if (!s) NativeContainerSafety::ThrowNotCreated();
        // The cast turns a negative index into a huge one, so -1 fails the same test as an index
        // past the end. A disposed list has size 0 and is caught here too.
        if (static_cast<std::size_t>(index) >= s->items.size()) s->ThrowIndex(index, s->items.size());
        return s;
    }
    Storage* Created() const {
        if (!storage_ || storage_->disposed()) NativeContainerSafety::ThrowNotCreated();
        return storage_.get();
    }
    Storage* Changing() {
        Storage* s = Created();
        s->CheckStructuralChange();
        return s;
    }

    std::shared_ptr<Storage> storage_;
};

} // namespace Zemble
