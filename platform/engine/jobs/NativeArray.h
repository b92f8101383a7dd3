#pragma once
// A fixed-length array of plain values in native memory, handed to jobs by value: copies of a
// NativeArray share the same memory, and disposing one disposes it for all. New arrays are
// zero-filled (value-initialised). Element access checks the index in every build and, in
// checked builds, that no uncompleted job is using the array (see NativeContainerSafety):
// the const operator[] counts as a read, the non-const one as a write.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/jobs/Allocator.h"
#include "platform/engine/jobs/NativeContainerSafety.h"

namespace Zemble {

namespace NativeAllocation {
inline void CheckAllocator(Allocator allocator) {
    if (allocator != Allocator::Temp && allocator != Allocator::TempJob && allocator != Allocator::Persistent)
        throw ArgumentException("A native container needs the Temp, TempJob or Persistent allocator");
}
inline void CheckLength(int length) {
    if (length < 0) throw ArgumentOutOfRangeException("length must be >= 0, was " + std::to_string(length));
}
} // namespace NativeAllocation

template <class T>
class NativeArray {
    static_assert(std::is_trivially_copyable_v<T>, "native containers hold plain values");

public:
    NativeArray() = default;
    NativeArray(int length, Allocator allocator) {
        NativeAllocation::CheckAllocator(allocator);
        NativeAllocation::CheckLength(length);
        storage_ = std::make_shared<Storage>();
        storage_->data = std::make_unique<T[]>(static_cast<std::size_t>(length));
        storage_->length = static_cast<std::size_t>(length);
        storage_->allocator = allocator;
    }
    NativeArray(std::span<const T> values, Allocator allocator) : NativeArray(static_cast<int>(values.size()), allocator) {
        for (std::size_t i = 0; i < values.size(); ++i) storage_->data[i] = values[i];
    }

    bool IsCreated() const { return storage_ && !storage_->disposed(); }
    int Length() const { return storage_ ? static_cast<int>(storage_->length) : 0; }
    Allocator allocator() const { return storage_ ? storage_->allocator : Allocator::Invalid; }

    T& operator[](int index) {
        Storage* s = Checked(index);
        s->CheckWrite();
        return s->data[static_cast<std::size_t>(index)];
    }
    const T& operator[](int index) const {
        Storage* s = Checked(index);
        s->CheckRead();
        return s->data[static_cast<std::size_t>(index)];
    }

    // The whole memory at once (copies in and out, pointers for jobs that walk it themselves).
    std::span<T> AsSpan() {
        Storage* s = Created();
        s->CheckWrite();
        return {s->data.get(), s->length};
    }
    std::span<const T> AsReadOnlySpan() const {
        Storage* s = Created();
        s->CheckRead();
        return {s->data.get(), s->length};
    }
    void CopyFrom(std::span<const T> values) {
        std::span<T> target = AsSpan();
        if (values.size() != target.size())
            throw ArgumentException("CopyFrom needs " + std::to_string(target.size()) + " values, got " +
                                    std::to_string(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) target[i] = values[i];
    }
    std::vector<T> ToVector() const {
        std::span<const T> values = AsReadOnlySpan();
        return {values.begin(), values.end()};
    }

    void Dispose() {
        Storage* s = Created();
        s->CheckDispose();
        s->MarkDisposed();
        s->length = 0;
        s->data.reset();
    }

    // The use counts that jobs take (JobAccess).
    std::shared_ptr<NativeContainerSafety> Safety() const {
        Created();
        return storage_;
    }

private:
    struct Storage : NativeContainerSafety {
        std::unique_ptr<T[]> data;
        std::size_t length = 0;
        Allocator allocator = Allocator::Invalid;
    };

    Storage* Checked(int index) const {
        Storage* s = storage_.get();
        if (!s) NativeContainerSafety::ThrowNotCreated();
        if (static_cast<std::size_t>(index) >= s->length) s->ThrowIndex(index, s->length);
        return s;
    }
    Storage* Created() const {
        if (!storage_ || storage_->disposed()) NativeContainerSafety::ThrowNotCreated();
        return storage_.get();
    }

    std::shared_ptr<Storage> storage_;
};

} // namespace Zemble
