/*
 * Keeps an effect's asset, parent transform, scale and position as plain data on a component. The
 * setters only store their value, so a change counts only for code that reads the fields
 * afterwards.
 */
#pragma once
// Describes an effect to hang on a transform; whoever spawns the effect reads it.
#include "framework/assets/AssetID.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class ActorAttachEffect : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ActorAttachEffect, Zemble::ScriptBehaviour)
public:
    AssetID effectAsset;
    Zemble::Ref<Zemble::Transform> attachTransform;
    // One on each axis, so multiplying by it leaves a size unchanged until a scale is set.
    Zemble::Vector3 scale{1.0f, 1.0f, 1.0f};
    bool playOnAwake = false;
    Zemble::Ref<Zemble::GameObject> spare;
    Zemble::Vector3 position;

    const AssetID& EffectAsset() const { return effectAsset; }
    void SetEffectAsset(const AssetID& value) { effectAsset = value; }
    void SetAttachTransform(Zemble::Transform* value) { attachTransform = value; }
    void SetPosition(const Zemble::Vector3& value) { position = value; }
    void SetScale(const Zemble::Vector3& value) { scale = value; }
    void PlayEffect() {}
    void StopEffect() {}
};

} // namespace Takrel
