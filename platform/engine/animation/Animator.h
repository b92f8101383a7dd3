#pragma once
// Animator: plays an AnimatorController on its game object: parameters, per-layer current
// states and their playback time, transitions, and the states' behaviours. No skeleton is
// posed here; what plays is the state machine's time.
//
// The animation phase of each frame (after Update and coroutines, before LateUpdate) updates
// every live animator by the frame's deltaTime; Update(dt) does the same by hand. Per layer,
// an update takes a pending Play, advances time by dt x animator speed x state speed (x its
// multiplier parameter) over the clip's length (1 s without a clip), calls OnStateUpdate,
// then takes the first transition whose conditions hold (OnStateExit, then OnStateEnter).
// Each state's plan, worked out with the controller, tells the common update how little of
// that it has to do.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/AnimatorStateInfo.h"
#include "platform/engine/animation/RuntimeAnimatorController.h"
#include "platform/engine/animation/StateMachineBehaviour.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {

enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

class Animator : public Behaviour {
    ZEMBLE_COMPONENT(Animator, Behaviour)
public:
    ~Animator() override;

    RuntimeAnimatorController* runtimeAnimatorController() const { return controller.get(); }
    // A new controller takes effect at the next update (parameters back to their defaults).
    void SetRuntimeAnimatorController(RuntimeAnimatorController* value);

    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }
    AnimatorCullingMode cullingMode() const { return cullingMode_; }
    void SetCullingMode(AnimatorCullingMode value) { cullingMode_ = value; }
    // Whether any renderer of the object is seen; set by the rendering side. An animator
    // culled completely does not update while unseen.
    void SetVisibleForCulling(bool visible) { visible_ = visible; }
    bool visibleForCulling() const { return visible_; }
    // The live animators, in the order they became live.
    static const std::vector<Animator*>& liveAnimators() { return live_; }

    // From the first update after it is enabled with a state-machine controller.
    bool isInitialized() const { return initialized_; }
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // The controller's parameters in its order.
    std::vector<AnimatorControllerParameter> parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    // By name or by StringToHash of it; an unknown parameter (or one of another type) logs a
    // warning and changes nothing (getters then give 0 / false).
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    // CRC-32 of the UTF-8 name, as a signed 32-bit number. Object templates store these
    // numbers, so it never changes.
    static int StringToHash(std::string_view name);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const { return Info(layer); }
    bool HasState(int layer, int stateHash) const;
    // Switches to the state at the next update; layer -1 means the first layer that has the
    // state; normalizedTime -infinity means from the start (or, for the state already playing,
    // where it is).
    static constexpr float kCurrentTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kCurrentTime) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = kCurrentTime);

    void Update(float deltaTime);

    // This animator's own behaviour instances of type T (all states, all layers).
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& layer : behaviours_)
            for (const auto& list : layer)
                for (const auto& b : list)
                    if (T* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetBehaviour() const {
        auto all = GetBehaviours<T>();
        return all.empty() ? nullptr : all.front();
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    // Serialised as "m_Controller". It opens the block every update and state query reads
    // first, so that block starts a cache line of its own.
    alignas(64) Ref<RuntimeAnimatorController> controller;

private:
    struct LayerRun {
        const AnimatorStatePlan* plan = nullptr;  // the plan of the controller's state `state` names
        int state = 0;
        float normalizedTime = 0;
        float weight = 1;
        int playState = 0;
        float playTime = 0;
        bool playPending = false;
        // The plan's check, or General while a Play is pending: the one thing the common
        // update tests before doing the plan's work.
        AnimatorStatePlan::Check check = AnimatorStatePlan::Check::General;
    };
    // Most controllers have this few layers and parameters: their run state then sits inside
    // the animator, on the hot block's line and the next one, where a load needs no pointer
    // read first.
    static constexpr int kInlineLayers = 2;
    static constexpr int kInlineValues = 4;

    const AnimatorController* sm_ = nullptr;
    const RuntimeAnimatorController* initializedWith_ = nullptr;
    float speed_ = 1.0f;
    int layerCount_ = 0;
    int valueCount_ = 0;
    mutable bool prepared_ = false;
    bool initialized_ = false;
    // The parameters' values and, after them, a 1: the multiplier of states without a
    // multiplier parameter.
    float inlineValues_[kInlineValues] = {};

    alignas(64) LayerRun inlineLayers_[kInlineLayers];

    // Every parameter's value as a number (bools and triggers 0/1).
    float* Values() {
        if (valueCount_ < kInlineValues) [[likely]]
            return inlineValues_;
        return moreValues_.data();
    }
    const float* Values() const { return const_cast<Animator*>(this)->Values(); }
    LayerRun* Layers() {
        if (layerCount_ <= kInlineLayers) [[likely]]
            return inlineLayers_;
        return moreLayers_.data();
    }
    const LayerRun* Layers() const { return const_cast<Animator*>(this)->Layers(); }

    const AnimatorController* StateMachine() const;
    // Builds the per-animator state from the controller when it is missing or stale; false
    // without a state machine.
    bool Prepare() const {
        // The state machine found at preparation stays the one played until the controller
        // changes (an override controller's base changing under it would not match the layers).
        // A state machine destroyed since (an override's base controller) starts it over.
        if (prepared_ && initializedWith_ == controller.get() && (!sm_ || smLife_->object)) return sm_ != nullptr;
        return Reprepare();
    }
    bool Reprepare() const;
    void Initialize();
    int Find(int id, AnimatorControllerParameterType type, const char* what) const;
    void Enter(int layer, int state, float normalizedTime);
    void SetState(int layer, int state);
    void EnterFirstStates();
    void TakePlay(int layer);
    void UpdateBehaviours(int layer);
    void TakeTransition(const AnimatorController* sm, int layer, const AnimatorStateTransition& taken);
    // The update when it is not the common one (see Update); the general walk over the
    // layers from `first`; and taking a transition a plan found, then that walk over the rest.
    void UpdateSlowly(float deltaTime);
    void UpdateLayers(int first, float deltaTime);
    void TakeThenUpdate(int layer, const AnimatorStateTransition& taken, float deltaTime);
    void Exit(int layer);
    // Inline: a caller reading one field of it then skips working out the others.
    AnimatorStateInfo Info(int layer) const {
        AnimatorStateInfo info;
        if (!Prepare() || layer < 0 || layer >= layerCount_) return info;
        const LayerRun& run = Layers()[layer];
        const AnimatorState& state = *run.plan->state;
        info.fullPathHash = state.fullPathHash;
        info.shortNameHash = state.nameHash;
        info.tagHash = state.tagHash;
        info.normalizedTime = run.normalizedTime;
        const AnimationClip* clip = state.clip.get();
        info.length = clip && clip->length > 0 ? clip->length : 1.0f;
        info.loop = clip && clip->isLooping;
        info.speed = state.speed;
        info.speedMultiplier = state.speedParameter >= 0 ? Values()[state.speedParameter] : 1.0f;
        return info;
    }

    static inline std::vector<Animator*> live_;
    AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    bool visible_ = true;
    int phaseHandle_ = 0;
    int generation_ = 0;  // counts starts over from the controller
    std::vector<LayerRun> moreLayers_;  // the layers when there are more than kInlineLayers
    std::vector<float> moreValues_;     // the values when they do not fit inline
    using Behaviours = std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>>;
    Behaviours behaviours_;  // per layer, per state
    // The state machine's life record: the animator learns of its destruction through it.
    std::shared_ptr<ObjectLife> smLife_;
    // Behaviour calls under way, and the behaviours of start-overs made during them: a
    // behaviour that rebuilds the animator (a new controller, then a call that prepares it)
    // is still running and its list still walked, so both are freed only afterwards.
    int dispatching_ = 0;
    std::vector<Behaviours> retired_;
    // Calls `call` on each behaviour of the list; false when the animator started over
    // meanwhile (the caller's layers and states are then not the current ones) or was
    // destroyed (a behaviour reaches the scripts): nothing of it is read then.
    template <class F>
    bool Dispatch(std::vector<std::unique_ptr<StateMachineBehaviour>>& list, F&& call) {
        const AliveCheck alive(this);
        const int generation = generation_;
        ++dispatching_;
        for (std::size_t i = 0; i < list.size() && generation_ == generation; ++i) {
            call(*list[i]);
            if (!alive) return false;
        }
        --dispatching_;
        return generation_ == generation;
    }
};

} // namespace Zemble
