/*
 * Keeps one blended component per type id and moves its parameters towards those of the volumes. A
 * slot is made on the first Get or Blend of its type and found by id from then on. It pairs the
 * working component with a second one that stays at the defaults, and notes which parameters were
 * blended, so a reset copies back just those.
 */
#include "platform/engine/render/VolumeStack.h"

#include <algorithm>

namespace Zemble {

VolumeStack::Slot& VolumeStack::SlotFor(size_t typeId, VolumeComponent::Maker make) {
    if (typeId < byType_.size() && byType_[typeId]) return *byType_[typeId];
    if (typeId >= byType_.size()) byType_.resize(typeId + 1);
    byType_[typeId] = std::make_unique<Slot>(Slot{make(), make(), {}, {}});
    byType_[typeId]->isBlended.assign(byType_[typeId]->value->parameters().size(), 0);
    // The raw pointer stays valid when byType_ grows, because the slot itself is on the heap.
    slots_.push_back(byType_[typeId].get());
    return *byType_[typeId];
}

VolumeComponent* VolumeStack::Get(size_t typeId, VolumeComponent::Maker make) { return SlotFor(typeId, make).value.get(); }

void VolumeStack::Blend(size_t typeId, VolumeComponent::Maker make, const VolumeComponent& from, float weight) {
    const auto& source = from.parameters();
    Slot& slot = SlotFor(typeId, make);
    const auto& to = slot.value->parameters();
    // Runs over every parameter of every profile component for each camera: most are not
    // overridden, so the loop only reads their switches.
    VolumeParameterBase* const* src = source.data();
    VolumeParameterBase* const* dst = to.data();
    uint8_t* isBlended = slot.isBlended.data();
    const size_t n = std::min(source.size(), to.size());
    for (size_t i = 0; i < n; ++i) {
        const VolumeParameterBase& s = *src[i];
        if (!s.overrideState) continue;
        // The flag keeps an index from being listed twice when several volumes override the same
        // parameter.
        if (!isBlended[i]) {
            isBlended[i] = 1;
            slot.blended.push_back(uint32_t(i));
        }
        dst[i]->overrideState = true;
        // Blends build on each other: a float at 0 blended to 4 by 0.5 gives 2, and then to 10 by
        // 0.5 gives 6.
        dst[i]->BlendTowards(s, weight);
    }
}

void VolumeStack::ResetToDefaults() {
    for (Slot* slot : slots_) {
        const auto& to = slot->value->parameters();
        const auto& from = slot->defaults->parameters();
        for (uint32_t i : slot->blended) {
            to[i]->SetValueFrom(*from[i]);
            to[i]->overrideState = false;
            slot->isBlended[i] = 0;
        }
        slot->blended.clear();
    }
}

} // namespace Zemble
