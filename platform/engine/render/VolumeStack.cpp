#include "platform/engine/render/VolumeStack.h"

namespace Zemble {

VolumeComponent* VolumeStack::Get(std::type_index type, const std::function<std::unique_ptr<VolumeComponent>()>& make) {
    auto it = slots_.find(type);
    if (it == slots_.end()) it = slots_.emplace(type, Slot{make(), make()}).first;
    return it->second.value.get();
}

void VolumeStack::ResetToDefaults() {
    for (auto& [type, slot] : slots_) {
        const auto& to = slot.value->parameters();
        const auto& from = slot.defaults->parameters();
        for (size_t i = 0; i < to.size() && i < from.size(); ++i) {
            to[i]->SetValueFrom(*from[i]);
            to[i]->overrideState = false;
        }
    }
}

} // namespace Zemble
