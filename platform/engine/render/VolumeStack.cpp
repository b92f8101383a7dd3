#include "platform/engine/render/VolumeStack.h"

namespace Zemble {

VolumeStack::Slot& VolumeStack::SlotFor(size_t typeId, VolumeComponent::Maker make) {
    if (typeId < byType_.size() && byType_[typeId]) return *byType_[typeId];
    if (typeId >= byType_.size()) byType_.resize(typeId + 1);
    byType_[typeId] = std::make_unique<Slot>(Slot{make(), make()});
    slots_.push_back(byType_[typeId].get());
    return *byType_[typeId];
}

VolumeComponent* VolumeStack::Get(size_t typeId, VolumeComponent::Maker make) { return SlotFor(typeId, make).value.get(); }

void VolumeStack::Blend(size_t typeId, VolumeComponent::Maker make, const VolumeComponent& from, float weight) {
    const auto& source = from.parameters();
    const auto& to = SlotFor(typeId, make).value->parameters();
    for (size_t i = 0; i < source.size() && i < to.size(); ++i) {
        if (!source[i]->overrideState) continue;
        to[i]->overrideState = true;
        to[i]->BlendTowards(*source[i], weight);
    }
}

void VolumeStack::ResetToDefaults() {
    // A blended value leaves its default only with its override switched on (blending sets
    // both), so the parameters still off already hold their defaults.
    for (Slot* slot : slots_) {
        const auto& to = slot->value->parameters();
        const auto& from = slot->defaults->parameters();
        for (size_t i = 0; i < to.size() && i < from.size(); ++i) {
            if (!to[i]->overrideState) continue;
            to[i]->SetValueFrom(*from[i]);
            to[i]->overrideState = false;
        }
    }
}

} // namespace Zemble
