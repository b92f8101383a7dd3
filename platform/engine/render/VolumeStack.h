#pragma once
// VolumeStack: the blended result of the volumes, one component of each type seen.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/render/VolumeComponent.h"

namespace Zemble {

class VolumeStack {
public:
    // The blended component of T (its defaults when no volume set it).
    template <class T>
    T* GetComponent() {
        return static_cast<T*>(Get(typeid(T), [] { return std::unique_ptr<VolumeComponent>(new T()); }));
    }
    VolumeComponent* Get(std::type_index type, const std::function<std::unique_ptr<VolumeComponent>()>& make);
    // Every component back to its type's defaults.
    void ResetToDefaults();

private:
    struct Slot {
        std::unique_ptr<VolumeComponent> value;
        std::unique_ptr<VolumeComponent> defaults;
    };
    std::unordered_map<std::type_index, Slot> slots_;
};

} // namespace Zemble
