#pragma once
// A kernel's access to one bound buffer. Every access is checked against the buffer's
// memory: outside it, or misaligned for an atomic, raises IndexOutOfRangeException, so the
// dispatch is logged as an error and the write never lands. Atomics and the append counter
// use std::atomic_ref, as groups may run on several workers at once.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/base/Errors.h"

namespace Zemble {

class ComputeBufferView {
public:
    explicit ComputeBufferView(ComputeBuffer* buffer) : buffer_(buffer) {}

    int count() const { return buffer_->count(); }
    int stride() const { return buffer_->stride(); }
    size_t byteSize() const { return buffer_->bytes().size(); }

    // Element `index` counted in T (T's size need not be the stride).
    template <class T>
    T Load(int64_t index) const {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(&value, buffer_->mutableBytes().data() + Offset(index, sizeof(T), alignof(std::byte)), sizeof(T));
        return value;
    }
    template <class T>
    void Store(int64_t index, const T& value) const {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(buffer_->mutableBytes().data() + Offset(index, sizeof(T), alignof(std::byte)), &value, sizeof(T));
    }
    // 32-bit word `index`; returns the value before.
    uint32_t AtomicAdd(int64_t index, uint32_t value) const { return Word(index).fetch_add(value); }
    uint32_t AtomicMin(int64_t index, uint32_t value) const {
        auto word = Word(index);
        uint32_t old = word.load();
        while (value < old && !word.compare_exchange_weak(old, value)) {}
        return old;
    }
    uint32_t AtomicMax(int64_t index, uint32_t value) const {
        auto word = Word(index);
        uint32_t old = word.load();
        while (value > old && !word.compare_exchange_weak(old, value)) {}
        return old;
    }

    // Append buffers: takes the next element by the hidden counter and writes it. A full
    // buffer refuses the append (the counter stays at the count).
    template <class T>
    void Append(const T& value) const {
        if (!(buffer_->type() & ComputeBufferType::Append)) throw ArgumentException("Append on a buffer that is not an append buffer");
        uint32_t slot = NextSlot();
        std::memcpy(buffer_->mutableBytes().data() + size_t(slot) * size_t(stride()), &value, std::min(sizeof(T), size_t(stride())));
    }
    // Counter buffers: the counter before the change.
    uint32_t IncrementCounter() const { return Counter().fetch_add(1); }
    uint32_t DecrementCounter() const { return Counter().fetch_sub(1); }

private:
    size_t Offset(int64_t index, size_t size, size_t align) const {
        if (index < 0 || uint64_t(index) + 1 > byteSize() / size || (uint64_t(index) * size) % align != 0)
            throw IndexOutOfRangeException("element " + std::to_string(index) + " is outside buffer '" + buffer_->name() + "' of " +
                                           std::to_string(byteSize()) + " bytes");
        return size_t(index) * size;
    }
    std::atomic_ref<uint32_t> Word(int64_t index) const {
        size_t offset = Offset(index, 4, 4);
        return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(buffer_->mutableBytes().data() + offset));
    }
    std::atomic_ref<uint32_t> Counter() const { return std::atomic_ref<uint32_t>(buffer_->counterStorage()); }
    uint32_t NextSlot() const {
        auto counter = Counter();
        uint32_t slot = counter.load();
        do {
            if (slot >= uint32_t(count()))
                throw IndexOutOfRangeException("append buffer '" + buffer_->name() + "' is full at " + std::to_string(count()) + " elements");
        } while (!counter.compare_exchange_weak(slot, slot + 1));
        return slot;
    }

    ComputeBuffer* buffer_;
};

} // namespace Zemble
