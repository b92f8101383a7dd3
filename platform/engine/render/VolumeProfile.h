#pragma once
// VolumeProfile: the volume components of one look, at most one of each type.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/render/VolumeComponent.h"

namespace Zemble {

class VolumeProfile : public Object {
public:
    struct Entry {
        std::type_index type;
        std::unique_ptr<VolumeComponent> component;
        std::function<std::unique_ptr<VolumeComponent>()> makeDefault;
    };

    template <class T>
    bool TryGet(T*& component) const {
        component = static_cast<T*>(Find(typeid(T)));
        return component != nullptr;
    }
    template <class T>
    bool Has() const { return Find(typeid(T)) != nullptr; }
    // Adds a component of T with every override set to `overrides` (null when one is there already).
    template <class T>
    T* Add(bool overrides = false) {
        if (Has<T>()) return nullptr;
        auto component = std::make_unique<T>();
        component->SetAllOverridesTo(overrides);
        T* raw = component.get();
        entries_.push_back({typeid(T), std::move(component), [] { return std::unique_ptr<VolumeComponent>(new T()); }});
        return raw;
    }
    template <class T>
    void Remove() {
        std::erase_if(entries_, [](const Entry& e) { return e.type == typeid(T); });
    }
    const std::vector<Entry>& components() const { return entries_; }

private:
    VolumeComponent* Find(std::type_index type) const {
        for (const Entry& e : entries_)
            if (e.type == type) return e.component.get();
        return nullptr;
    }
    std::vector<Entry> entries_;
};

} // namespace Zemble
