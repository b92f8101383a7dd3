/*
 * Answers a step event with up to three independent results: a sound, a pooled dust effect and a
 * footprint. The sound falls back to the source when there is no foot node, while dust and
 * footprint both need the foot.
 */
#include "actors/triggers/ActorTriggerFootstep.h"

#include "actors/components/EffectControl.h"
#include "actors/movement/Footprint.h"
#include "actors/movement/FootprintManager.h"
#include "framework/assets/GameObjectPool.h"
#include "framework/core/AudioManager.h"
#include "framework/core/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Physics.h"
#include "framework/core/GameLayers.h"

namespace Takrel {

void ActorTriggerFootstep::Fire(Zemble::Transform* source, Zemble::Transform*, const Zemble::AnimatorStateInfo&) {
    Zemble::Transform* foot = footNode.get();
    if (!audioAsset.IsEmpty()) AudioManager::PlayAndForget(audioAsset, foot ? foot : source);

    if (footsetpDust && foot) {
        if (auto* dust = GameObjectPool::Instance().Spawn(footsetpDust.get(), nullptr)) {
            if (Zemble::GameObject* actor = Actor()) GameObjectExtensions::SetLayerRecursively(dust->gameObject(), actor->layer());
            Zemble::Transform* t = dust->transform();
            t->SetPositionAndRotation(foot->position(), foot->rotation());
            t->SetLocalScale(foot->lossyScale());
            dust->Reset();
            Zemble::Ref<Zemble::GameObject> instance(dust->gameObject());
            // Attached before Play, so dust that ends at once is still returned to the pool.
            dust->AddFinishHandler([instance]() {
                if (instance) GameObjectPool::Instance().Free(instance.get(), false);
            });
            dust->Play();
        }
    }

    if (foot && source) {
        // The ray has no length limit, so a raised foot still prints on the walkable ground below
        // it. The print is oriented by the source's axes, not by the foot's, which turn with the
        // animation.
        Zemble::RaycastHit hit;
        if (Zemble::Physics::Raycast(foot->position(), Zemble::Vector3::down, hit, Zemble::Physics::kInfinity,
                                     static_cast<int>(GameLayers::MaskOf(GameLayers::Walkable()))))
            FootprintManager::Instance().AddFootprint(hit.point, source->forward(), source->right(), footprint.get());
    }
}

} // namespace Takrel
