#pragma once
// The actor's animation-event triggers by kind. When created it wires every record to the
// object's event dispatcher; every frame it ticks them; the scripts (through ActorController)
// switch the kinds on and off, stop the running trigger effects and set the current target.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/triggers/ActorTriggerCameraFOV.h"
#include "actors/triggers/ActorTriggerCameraShake.h"
#include "actors/triggers/ActorTriggerEffect.h"
#include "actors/triggers/ActorTriggerFootstep.h"
#include "actors/triggers/ActorTriggerHalt.h"
#include "actors/triggers/ActorTriggerSceneFade.h"
#include "actors/triggers/ActorTriggerSound.h"
#include "actors/triggers/IActorTarget.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class ActorTriggers : public Zemble::ScriptBehaviour, public IActorTarget {
    ZEMBLE_COMPONENT(ActorTriggers, Zemble::ScriptBehaviour)
public:
    template <class T>
    using Records = std::vector<std::shared_ptr<T>>;

    // Serialised (filled before the component wakes).
    Records<ActorTriggerEffect> effects;
    Records<ActorTriggerHalt> halts;
    Records<ActorTriggerSound> sounds;
    Records<ActorTriggerCameraShake> cameraShakes;
    Records<ActorTriggerCameraFOV> cameraFOVs;
    Records<ActorTriggerSceneFade> sceneFades;
    Records<ActorTriggerFootstep> footsteps;

    bool EnableEffect() const { return enableEffect; }
    void SetEnableEffect(bool value);
    bool EnableHalt() const { return enableHalt; }
    void SetEnableHalt(bool value);
    bool EnableCameraShake() const { return enableCameraShake; }
    void SetEnableCameraShake(bool value);
    bool EnableCameraFOV() const { return enableCameraFOV; }
    void SetEnableCameraFOV(bool value);
    bool EnableSceneFade() const { return enableSceneFade; }
    void SetEnableSceneFade(bool value);
    bool EnableFootsteps() const { return enableFootsteps; }
    void SetEnableFootsteps(bool value);

    void StopEffects();

    Zemble::Transform* Target() const override { return target.get(); }
    void SetTarget(Zemble::Transform* value);

    const Records<ActorTriggerEffect>& Effects() const { return effects; }
    const Records<ActorTriggerHalt>& Halts() const { return halts; }
    const Records<ActorTriggerSound>& Sounds() const { return sounds; }
    const Records<ActorTriggerCameraShake>& CameraShakes() const { return cameraShakes; }
    const Records<ActorTriggerCameraFOV>& CameraFOVs() const { return cameraFOVs; }
    const Records<ActorTriggerSceneFade>& SceneFades() const { return sceneFades; }
    const Records<ActorTriggerFootstep>& FootSteps() const { return footsteps; }
    Zemble::Animator* GetAnimator() const { return animator.get(); }

    // Records of one event name share one listener on the dispatcher and answer in the order
    // they joined (cheaper than a listener each when an event reaches many records).
    void Join(ActorTriggerBase* record, AnimatorEventDispatcher* dispatcher);
    void Leave(ActorTriggerBase* record);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <class T>
    static void SetAll(Records<T>& records, bool value) {
        for (auto& r : records)
            if (r) r->SetEnalbed(value);
    }
    void EndSceneFades();

    struct EventGroup {
        ActorTriggers* owner = nullptr;          // null once the component has gone
        Zemble::Transform* source = nullptr;     // the owner's transform, fixed for its life
        Zemble::Ref<Zemble::Transform> target;   // the owner's target, kept here by SetTarget
        // Null: left during a dispatch. The first few sit in the group itself, so an event
        // reaches its records without reading another block first.
        class RecordList {
        public:
            size_t size() const { return size_; }
            ActorTriggerBase*& operator[](size_t i) { return i < kInline ? inline_[i] : more_[i - kInline]; }
            void push_back(ActorTriggerBase* r) {
                if (size_ < kInline) inline_[size_] = r;
                else more_.push_back(r);
                ++size_;
            }
            void clear() {
                more_.clear();
                size_ = 0;
            }
            // Drops the null entries, keeping the order.
            void Compact() {
                size_t kept = 0;
                for (size_t i = 0; i < size_; ++i)
                    if (ActorTriggerBase* r = (*this)[i]) (*this)[kept++] = r;
                size_ = kept;
                more_.resize(kept > kInline ? kept - kInline : 0);
            }

        private:
            static constexpr size_t kInline = 6;
            std::array<ActorTriggerBase*, kInline> inline_{};
            std::vector<ActorTriggerBase*> more_;
            size_t size_ = 0;
        };
        RecordList records;
        bool holes = false;  // a record left: Compact has nulls to drop
        std::shared_ptr<SignalHandle> handle;
        int dispatching = 0;
        void Dispatch(const std::string& param, const Zemble::AnimatorStateInfo& info);
        void Compact();
    };
    void DropGroups();

    Zemble::Ref<Zemble::Animator> animator;
    bool enableEffect = true;
    bool enableHalt = true;
    bool enableCameraShake = true;
    bool enableCameraFOV = true;
    bool enableSceneFade = true;
    bool enableFootsteps = true;
    Zemble::Ref<Zemble::Transform> target;
    std::unordered_map<std::string, std::shared_ptr<EventGroup>> eventGroups;

public:
    ~ActorTriggers() override;
};

} // namespace Takrel
