#include "platform/engine/render/VolumeManager.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Volume.h"
#include "platform/engine/render/VolumeStack.h"

namespace Zemble {

void VolumeManager::Update(VolumeStack& stack, Transform* trigger, int layerMask) {
    (void)trigger;
    stack.ResetToDefaults();
    std::vector<Volume*> volumes;
    for (Volume* v : Object::FindObjectsOfType<Volume>()) {
        int layer = v->gameObject()->layer();
        if (!v->isActiveAndEnabled() || !v->isGlobal || !v->sharedProfile || v->weight <= 0.0f) continue;
        if (layer < 0 || layer >= 32 || !(layerMask & (1 << layer))) continue;
        volumes.push_back(v);
    }
    std::stable_sort(volumes.begin(), volumes.end(), [](const Volume* a, const Volume* b) { return a->priority < b->priority; });
    for (Volume* v : volumes) {
        float weight = std::clamp(v->weight, 0.0f, 1.0f);
        for (const VolumeProfile::Entry& entry : v->sharedProfile->components()) {
            if (!entry.component->active) continue;
            VolumeComponent* target = stack.Get(entry.type, entry.makeDefault);
            const auto& from = entry.component->parameters();
            const auto& to = target->parameters();
            for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
                if (!from[i]->overrideState) continue;
                to[i]->overrideState = true;
                to[i]->BlendTowards(*from[i], weight);
            }
        }
    }
}

} // namespace Zemble
