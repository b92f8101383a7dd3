/*
 * Copies each enabled skinned renderer's bones in Awake and writes the copies back on ResetBone,
 * so Awake has to run before the meshes are bound to a character.
 */
#include "actors/components/AttachSkinObject.h"

#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Game::AttachSkinObject)

namespace Game {

void AttachSkinObject::Awake() {
    for (auto* r : gameObject()->GetComponentsInChildren<Zemble::SkinnedMeshRenderer>(false)) {
        // A renderer disabled at this moment gets no record, so ResetBone won't touch it.
        if (!r->enabled()) continue;
        records.push_back(SkinRecord{Zemble::Ref<Zemble::SkinnedMeshRenderer>(r), r->bones, r->rootBone});
    }
}

void AttachSkinObject::ResetBone() {
    for (auto& record : records) {
        if (!record.renderer) continue;
        record.renderer->bones = record.bones;
        record.renderer->rootBone = record.rootBone;
    }
}

} // namespace Game
