#pragma once
// VolumeProfile: the volume components of one look, at most one of each type.
#include <memory>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/render/VolumeComponent.h"

namespace Zemble {

class VolumeProfile : public Object {
public:
    struct Entry {
        size_t typeId;  // VolumeComponent::TypeId of the type
        std::unique_ptr<VolumeComponent> component;
        VolumeComponent::Maker makeDefault;
    };

    template <class T>
    bool TryGet(T*& component) const {
        component = static_cast<T*>(Find(VolumeComponent::TypeId<T>()));
        return component != nullptr;
    }
    template <class T>
    bool Has() const { return Find(VolumeComponent::TypeId<T>()) != nullptr; }
    // Adds a component of T with every override set to `overrides` (null when one is there already).
    template <class T>
    T* Add(bool overrides = false) {
        if (Has<T>()) return nullptr;
        auto component = std::make_unique<T>();
        component->SetAllOverridesTo(overrides);
        T* raw = component.get();
        entries_.push_back({VolumeComponent::TypeId<T>(), std::move(component), &VolumeComponent::Make<T>});
        return raw;
    }
    template <class T>
    void Remove() {
        std::erase_if(entries_, [](const Entry& e) { return e.typeId == VolumeComponent::TypeId<T>(); });
    }
    const std::vector<Entry>& components() const { return entries_; }

private:
    VolumeComponent* Find(size_t typeId) const {
        for (const Entry& e : entries_)
            if (e.typeId == typeId) return e.component.get();
        return nullptr;
    }
    std::vector<Entry> entries_;
};

} // namespace Zemble
