#pragma once
// A pointer to a value that lives inside an engine object (a settings block of a pipeline
// asset): it reads as null once that object is destroyed, so a holder kept across frames finds
// out that the asset's bundle was unloaded instead of reading freed memory.
#include <cstddef>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::SRP {

template <class T>
class AssetPart {
public:
    AssetPart() = default;
    AssetPart(std::nullptr_t) {}
    // part must be a member (or a member's member) of owner.
    AssetPart(const Zemble::Object* owner, T* part) : owner_(owner ? const_cast<Zemble::Object*>(owner) : nullptr), part_(owner ? part : nullptr) {}

    T* get() const { return owner_ ? part_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) Zemble::ThrowDeadReference(owner_.life().get());
        return p;
    }
    T& operator*() const { return *operator->(); }

private:
    Zemble::Ref<Zemble::Object> owner_;
    T* part_ = nullptr;
};

} // namespace Vesk::Rendering::SRP
