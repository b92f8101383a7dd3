#include "platform/engine/render/VolumeManager.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Volume.h"
#include "platform/engine/render/VolumeShapeQuery.h"
#include "platform/engine/render/VolumeStack.h"

namespace Zemble {

void VolumeManager::Update(VolumeStack& stack, Transform* trigger, int layerMask) {
    stack.ResetToDefaults();
    struct Taken {
        Volume* volume;
        float weight;
        size_t order;
    };
    // Kept from call to call: blending runs for every camera of every frame.
    thread_local std::vector<Taken>* scratch = new std::vector<Taken>();
    std::vector<Taken>& volumes = *scratch;
    volumes.clear();
    for (Volume* v : Volume::all()) {
        // As a find over all objects: live, and on an active object that is not a template
        // (tested on the volume's own object, without the find's casts to learn what it is).
        if (!v->IsAlive()) continue;
        const GameObject* go = v->gameObject();
        if (!go || go->isTemplate() || !go->activeInHierarchy()) continue;
        int layer = go->layer();
        if (!v->isActiveAndEnabled() || !v->sharedProfile || v->weight <= 0.0f) continue;
        if (layer < 0 || layer >= 32 || !(layerMask & (1 << layer))) continue;
        float weight = std::clamp(v->weight, 0.0f, 1.0f);
        if (!v->isGlobal) {
            // Local: by the trigger's distance from the volume's colliders.
            if (!trigger) continue;
            float distance = VolumeShapeQuery::DistanceTo(*v->gameObject(), trigger->position());
            float blend = std::max(0.0f, v->blendDistance);
            if (distance < 0.0f || distance > blend) continue;
            if (distance > 0.0f) weight *= 1.0f - distance / blend;
            if (weight <= 0.0f) continue;
        }
        volumes.push_back({v, weight, volumes.size()});
    }
    // Equal priorities keep their order (a plain sort with the order as the last key needs no
    // scratch buffer, unlike a stable one).
    std::sort(volumes.begin(), volumes.end(), [](const Taken& a, const Taken& b) {
        if (a.volume->priority != b.volume->priority) return a.volume->priority < b.volume->priority;
        return a.order < b.order;
    });
    for (const Taken& taken : volumes) {
        Volume* v = taken.volume;
        float weight = taken.weight;
        for (const VolumeProfile::Entry& entry : v->sharedProfile->components()) {
            if (!entry.component->active) continue;
            stack.Blend(entry.typeId, entry.makeDefault, *entry.component, weight);
        }
    }
}

} // namespace Zemble
