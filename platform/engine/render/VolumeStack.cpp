#include "platform/engine/render/VolumeStack.h"

namespace Zemble {

VolumeStack::Slot& VolumeStack::SlotFor(size_t typeId, VolumeComponent::Maker make) {
    if (typeId < byType_.size() && byType_[typeId]) return *byType_[typeId];
    if (typeId >= byType_.size()) byType_.resize(typeId + 1);
    byType_[typeId] = std::make_unique<Slot>(Slot{make(), make(), {}, {}});
    byType_[typeId]->isBlended.assign(byType_[typeId]->value->parameters().size(), 0);
    slots_.push_back(byType_[typeId].get());
    return *byType_[typeId];
}

VolumeComponent* VolumeStack::Get(size_t typeId, VolumeComponent::Maker make) { return SlotFor(typeId, make).value.get(); }

void VolumeStack::Blend(size_t typeId, VolumeComponent::Maker make, const VolumeComponent& from, float weight) {
    const auto& source = from.parameters();
    Slot& slot = SlotFor(typeId, make);
    const auto& to = slot.value->parameters();
    for (size_t i = 0; i < source.size() && i < to.size(); ++i) {
        if (!source[i]->overrideState) continue;
        if (!slot.isBlended[i]) {
            slot.isBlended[i] = 1;
            slot.blended.push_back(uint32_t(i));
        }
        to[i]->overrideState = true;
        to[i]->BlendTowards(*source[i], weight);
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
