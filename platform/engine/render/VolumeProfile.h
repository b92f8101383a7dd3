#pragma once
// VolumeProfile: the volume components of one look, at most one of each type.
#include <memory>
#include <vector>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/render/VolumeComponent.h"
#include "platform/engine/render/VolumeComponentTypes.h"

namespace Zemble {

// A data asset: bundles carry it as {"type": "VolumeProfile", "fields": {"components": [{"type":
// "Bloom", "active": true, "parameters": {"intensity": {"overrideState": true, "value": 2}}}]}},
// components and parameters named as VolumeComponentTypes registers them.
class VolumeProfile : public ScriptableObject {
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
    // A component of a type known by name (null when the profile has one already).
    VolumeComponent* Add(const VolumeComponentTypes::Type& type, bool overrides = false) {
        if (Find(type.typeId)) return nullptr;
        auto component = type.make();
        component->SetAllOverridesTo(overrides);
        VolumeComponent* raw = component.get();
        entries_.push_back({type.typeId, std::move(component), type.make});
        return raw;
    }
    template <class T>
    void Remove() {
        std::erase_if(entries_, [](const Entry& e) { return e.typeId == VolumeComponent::TypeId<T>(); });
    }
    const std::vector<Entry>& components() const { return entries_; }

    VolumeComponent* Find(size_t typeId) const {
        for (const Entry& e : entries_)
            if (e.typeId == typeId) return e.component.get();
        return nullptr;
    }

private:
    std::vector<Entry> entries_;
};

} // namespace Zemble
