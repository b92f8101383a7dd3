#pragma once
// Checked buffer access for the reference kernels: a read outside the buffer gives zero and
// a write outside it is dropped, as a GPU's robust buffer access does, so a bad count in the
// data cannot reach memory it does not own.
#include <cstdint>

#include "platform/engine/render/ComputeBufferView.h"

namespace Vesk::Rendering::SRP::Culling {

struct KernelAccess {
    template <class T>
    static bool Inside(const Zemble::ComputeBufferView& view, int64_t index) {
        return index >= 0 && uint64_t(index) < view.byteSize() / sizeof(T);
    }
    template <class T>
    static T Load(const Zemble::ComputeBufferView& view, int64_t index) {
        return Inside<T>(view, index) ? view.Load<T>(index) : T{};
    }
    template <class T>
    static void Store(const Zemble::ComputeBufferView& view, int64_t index, const T& value) {
        if (Inside<T>(view, index)) view.Store<T>(index, value);
    }
    // The word's value before; a word outside the buffer reads as a full counter (so no slot
    // is handed out for it).
    static uint32_t AtomicAdd(const Zemble::ComputeBufferView& view, int64_t word, uint32_t value) {
        return Inside<uint32_t>(view, word) ? view.AtomicAdd(word, value) : UINT32_MAX;
    }
};

} // namespace Vesk::Rendering::SRP::Culling
