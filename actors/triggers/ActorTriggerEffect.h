#pragma once
// Effect trigger: shows a pooled effect on the actor (or its target) when its event fires, and
// stops the effects it started on its stop event or through ActorTriggers.StopEffects.
#include <list>
#include <memory>
#include <string>

#include "actors/components/EffectControl.h"
#include "actors/triggers/ActorTriggerBase.h"
#include "framework/assets/AssetID.h"

namespace Takrel {

class Logger;

class ActorTriggerEffect : public ActorTriggerBase {
public:
    // Serialised.
    AssetID effectAsset = AssetID::Empty;
    bool playAtTarget = false;
    Zemble::Ref<Zemble::Transform> referenceNode;
    bool isAttach = false;
    bool isRotation = false;
    std::string stopEvent;
    bool isInEffectLayer = false;

    ~ActorTriggerEffect() override;

    void Init(ActorTriggers* owner, AnimatorEventDispatcher* dispatcher, IActorTarget* target) override;
    void Release() override;
    void StopEffects();

    const AssetID& EffectAsset() const { return effectAsset; }
    void SetEffectAsset(const AssetID& value) { effectAsset = value; }
    bool PlayerAtTarget() const { return playAtTarget; }
    Zemble::Transform* ReferenceNode() const { return referenceNode.get(); }
    bool IsAttach() const { return isAttach; }
    bool IsRotation() const { return isRotation; }
    const std::string& StopEvent() const { return stopEvent; }
    bool IsInEffectLayer() const { return isInEffectLayer; }
    // The effects running now, oldest first.
    const std::list<Zemble::Ref<EffectControl>>& Effects() const { return effects; }

    static Logger& logger();

protected:
    void Fire(Zemble::Transform* source, Zemble::Transform* target, const Zemble::AnimatorStateInfo& info) override;

private:
    static Zemble::Coroutine Spawn(std::shared_ptr<ActorTriggerEffect> self, Zemble::Ref<Zemble::Transform> source,
                                   Zemble::Ref<Zemble::Transform> target, float speed);

    std::shared_ptr<SignalHandle> stopHandle;
    std::list<Zemble::Ref<EffectControl>> effects;
};

} // namespace Takrel
