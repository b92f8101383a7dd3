#pragma once
// VolumeStack: the blended result of the volumes, one component of each type seen.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/render/VolumeComponent.h"

namespace Zemble {

class VolumeStack {
public:
    // The blended component of T (its defaults when no volume set it).
    template <class T>
    T* GetComponent() {
        return static_cast<T*>(Get(VolumeComponent::TypeId<T>(), &VolumeComponent::Make<T>));
    }
    // The component of the type numbered typeId, made with `make` the first time.
    VolumeComponent* Get(size_t typeId, VolumeComponent::Maker make);
    // Moves every overridden parameter of `from` (a component of the type numbered typeId)
    // towards its value by weight, switching that parameter's override on here.
    void Blend(size_t typeId, VolumeComponent::Maker make, const VolumeComponent& from, float weight);
    // Every component back to its type's defaults (the stack's values change only by blending).
    void ResetToDefaults();

private:
    struct Slot {
        std::unique_ptr<VolumeComponent> value;
        std::unique_ptr<VolumeComponent> defaults;
        // The parameters blended since the last reset (the only ones off their defaults).
        std::vector<uint32_t> blended;
        std::vector<uint8_t> isBlended;
    };
    Slot& SlotFor(size_t typeId, VolumeComponent::Maker make);

    std::vector<std::unique_ptr<Slot>> byType_;  // by type id; null for types not seen
    std::vector<Slot*> slots_;                   // the ones made
};

} // namespace Zemble
