#include "platform/engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/animation/AnimationPhase.h"
#include "platform/engine/base/Debug.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Animator,
    ZEMBLE_FIELD_NAMED("m_Controller", controller),
    ZEMBLE_FIELD_NAMED("m_Speed", speed_),
    ZEMBLE_FIELD_NAMED("m_CullingMode", cullingMode_))

namespace Zemble {

namespace {

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

} // namespace

int Animator::StringToHash(std::string_view name) {
    static const auto table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) crc = table[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

Animator::~Animator() {
    if (phaseHandle_) AnimationPhase::Leave(phaseHandle_);
    std::erase(live_, this);
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* value) {
    controller = value;
    initialized_ = false;
    prepared_ = false;
}

void Animator::OnEnable() {
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
    // Enabled again, it starts over from the controller's defaults. The values stay readable
    // while it is disabled, so components disabled along with it can still read them.
    initialized_ = false;
    prepared_ = false;
    if (!phaseHandle_) phaseHandle_ = AnimationPhase::Join([this](float dt) {
        if (cullingMode_ == AnimatorCullingMode::CullCompletely && !visible_) return;
        Update(dt);
    });
}

void Animator::OnDisable() {
    std::erase(live_, this);
    if (phaseHandle_) AnimationPhase::Leave(phaseHandle_);
    phaseHandle_ = 0;
}

const AnimatorController* Animator::StateMachine() const {
    const RuntimeAnimatorController* c = controller.get();
    // An override controller plays its base controller's state machine.
    for (int depth = 0; c && depth < 8; ++depth) {
        if (auto* sm = dynamic_cast<const AnimatorController*>(c)) return sm;
        auto* over = dynamic_cast<const AnimatorOverrideController*>(c);
        c = over ? over->runtimeAnimatorController() : nullptr;
    }
    return nullptr;
}

bool Animator::Reprepare() const {
    auto* self = const_cast<Animator*>(this);
    self->initialized_ = false;
    self->Initialize();
    return sm_ != nullptr;
}

void Animator::Initialize() {
    const AnimatorController* sm = StateMachine();
    sm_ = sm;
    smLife_ = sm ? sm->life() : nullptr;
    initializedWith_ = controller.get();
    prepared_ = true;
    ++generation_;
    moreValues_.clear();
    moreLayers_.clear();
    if (dispatching_ > 0) retired_.push_back(std::move(behaviours_));
    else retired_.clear();
    behaviours_.clear();
    const std::size_t valueCount = sm ? sm->parameters().size() : 0;
    const std::size_t layerCount = sm ? sm->layers().size() : 0;
    if (valueCount >= kInlineValues) moreValues_.resize(valueCount + 1);
    if (layerCount > kInlineLayers) moreLayers_.resize(layerCount);
    valueCount_ = static_cast<int>(valueCount);
    layerCount_ = static_cast<int>(layerCount);
    if (!sm) return;
    float* values = Values();
    values[valueCount] = 1.0f;
    LayerRun* runs = Layers();
    for (std::size_t i = 0; i < valueCount; ++i) {
        const auto& p = sm->parameters()[i];
        switch (p.type) {
        case AnimatorControllerParameterType::Float: values[i] = p.defaultFloat; break;
        case AnimatorControllerParameterType::Int: values[i] = static_cast<float>(p.defaultInt); break;
        default: values[i] = p.defaultBool ? 1.0f : 0.0f; break;
        }
    }
    for (std::size_t l = 0; l < layerCount; ++l) {
        const auto& layer = sm->layers()[l];
        LayerRun& run = runs[l];
        run = LayerRun{};
        run.weight = layer.defaultWeight;
        SetState(static_cast<int>(l), layer.defaultState);
        auto& layerBehaviours = behaviours_.emplace_back();
        for (const auto& state : layer.states) {
            std::vector<std::unique_ptr<StateMachineBehaviour>> list;
            for (const auto& data : state.behaviours) {
                auto b = StateMachineBehaviour::Create(data.type);
                if (!b) continue;
                try {
                    b->ReadFields(data.fields);
                } catch (const std::exception& e) {
                    Debug::LogException(e, this);
                }
                list.push_back(std::move(b));
            }
            layerBehaviours.push_back(std::move(list));
        }
    }
}

int Animator::layerCount() const {
    const AnimatorController* sm = StateMachine();
    return sm ? static_cast<int>(sm->layers().size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    const AnimatorController* sm = StateMachine();
    if (!sm || layer < 0 || layer >= static_cast<int>(sm->layers().size())) return {};
    return sm->layers()[layer].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    const AnimatorController* sm = StateMachine();
    if (!sm) return -1;
    for (std::size_t i = 0; i < sm->layers().size(); ++i)
        if (sm->layers()[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (!Prepare() || layer < 0 || layer >= layerCount_) return 0.0f;
    return Layers()[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!Prepare() || layer < 0 || layer >= layerCount_) {
        Debug::LogWarning("Animator: layer " + std::to_string(layer) + " is not there", this);
        return;
    }
    Layers()[layer].weight = weight;
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    const AnimatorController* sm = StateMachine();
    return sm ? sm->parameters() : std::vector<AnimatorControllerParameter>{};
}

int Animator::Find(int id, AnimatorControllerParameterType type, const char* what) const {
    const AnimatorController* sm = Prepare() ? sm_ : nullptr;
    int index = sm ? sm->FindParameter(id) : -1;
    if (index < 0) {
        Debug::LogWarning(std::string("Animator: there is no parameter of hash ") + std::to_string(id), this);
        return -1;
    }
    if (sm->parameters()[index].type != type) {
        Debug::LogWarning("Animator: parameter '" + sm->parameters()[index].name + "' is not a " + what, this);
        return -1;
    }
    return index;
}

float Animator::GetFloat(int id) const {
    int i = Find(id, AnimatorControllerParameterType::Float, "Float");
    return i < 0 ? 0.0f : Values()[i];
}
void Animator::SetFloat(int id, float value) {
    int i = Find(id, AnimatorControllerParameterType::Float, "Float");
    if (i >= 0) Values()[i] = value;
}
int Animator::GetInteger(int id) const {
    int i = Find(id, AnimatorControllerParameterType::Int, "Int");
    return i < 0 ? 0 : static_cast<int>(Values()[i]);
}
void Animator::SetInteger(int id, int value) {
    int i = Find(id, AnimatorControllerParameterType::Int, "Int");
    if (i >= 0) Values()[i] = static_cast<float>(value);
}
bool Animator::GetBool(int id) const {
    int i = Find(id, AnimatorControllerParameterType::Bool, "Bool");
    return i >= 0 && Values()[i] != 0.0f;
}
void Animator::SetBool(int id, bool value) {
    int i = Find(id, AnimatorControllerParameterType::Bool, "Bool");
    if (i >= 0) Values()[i] = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(int id) {
    int i = Find(id, AnimatorControllerParameterType::Trigger, "Trigger");
    if (i >= 0) Values()[i] = 1.0f;
}
void Animator::ResetTrigger(int id) {
    int i = Find(id, AnimatorControllerParameterType::Trigger, "Trigger");
    if (i >= 0) Values()[i] = 0.0f;
}

bool Animator::HasState(int layer, int stateHash) const {
    const AnimatorController* sm = StateMachine();
    return sm && sm->FindState(layer, stateHash) >= 0;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!Prepare()) {
        Debug::LogWarning("Animator: Play without a state machine", this);
        return;
    }
    const AnimatorController* sm = sm_;
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? layerCount_ - 1 : layer;
    for (int l = first; l <= last && l < layerCount_; ++l) {
        int state = sm->FindState(l, stateHash);
        if (state < 0) continue;
        LayerRun& run = Layers()[l];
        run.playPending = true;
        run.check = AnimatorStatePlan::Check::General;
        run.playState = state;
        run.playTime = normalizedTime;
        return;
    }
    Debug::LogWarning("Animator: there is no state of hash " + std::to_string(stateHash) + " to play", this);
}

namespace {

// Inlined: every layer tests its transitions every update, and the call cost more than the test.
[[gnu::always_inline]] inline bool ConditionsHold(const AnimatorStateTransition& t, const float* values) {
    for (const auto& c : t.conditions) {
        float v = values[c.parameter];
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = v != 0.0f; break;
        case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
        case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
        case AnimatorConditionMode::Less: ok = v < c.threshold; break;
        case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
        case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

} // namespace

void Animator::Exit(int layer) {
    AnimatorStateInfo info = Info(layer);
    // Behaviours may change the animator; the list is this state's own and stays put.
    Dispatch(behaviours_[layer][Layers()[layer].state], [&](StateMachineBehaviour& b) { b.OnStateExit(this, info, layer); });
}

void Animator::SetState(int layer, int state) {
    LayerRun& run = Layers()[layer];
    run.state = state;
    run.plan = &sm_->StatePlan(layer, state);
    // A Play asked for on the way out stays pending.
    run.check = run.playPending ? AnimatorStatePlan::Check::General : run.plan->check;
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    SetState(layer, state);
    LayerRun& run = Layers()[layer];
    run.normalizedTime = normalizedTime;
    AnimatorStateInfo info = Info(layer);
    Dispatch(behaviours_[layer][state], [&](StateMachineBehaviour& b) { b.OnStateEnter(this, info, layer); });
}

// The rare steps of an update live out of line, so the common one (advance the time, find no
// transition) keeps its few registers and stays short.
[[gnu::noinline]] void Animator::EnterFirstStates() {
    initialized_ = true;
    for (int i = 0; i < layerCount_; ++i) {
        AnimatorStateInfo info = Info(i);
        if (!Dispatch(behaviours_[i][Layers()[i].state], [&](StateMachineBehaviour& b) { b.OnStateEnter(this, info, i); })) return;
    }
}

[[gnu::noinline]] void Animator::TakePlay(int layer) {
    LayerRun& run = Layers()[layer];
    run.playPending = false;
    bool same = run.playState == run.state;
    float time = run.playTime == kCurrentTime ? (same ? run.normalizedTime : 0.0f) : run.playTime;
    const AliveCheck alive(this);
    const int generation = generation_;
    Exit(layer);
    // Started over (or destroyed) on the way out: the destination is a state of the old state
    // machine.
    if (!alive || generation_ != generation) return;
    // A Play asked for on the way out is the one taken (read again: the exit may have moved it).
    Enter(layer, Layers()[layer].playState, time);
}

[[gnu::noinline]] void Animator::UpdateBehaviours(int layer) {
    auto& list = behaviours_[layer][Layers()[layer].state];
    if (list.empty()) return;
    AnimatorStateInfo info = Info(layer);
    Dispatch(list, [&](StateMachineBehaviour& b) { b.OnStateUpdate(this, info, layer); });
}

[[gnu::noinline]] void Animator::TakeTransition(const AnimatorController* sm, int layer, const AnimatorStateTransition& taken) {
    // The triggers a transition tests are used up by taking it.
    for (const auto& c : taken.conditions)
        if (sm->parameters()[c.parameter].type == AnimatorControllerParameterType::Trigger) Values()[c.parameter] = 0.0f;
    int destination = taken.destination;
    const AliveCheck alive(this);
    const int generation = generation_;
    Exit(layer);
    // Started over (or destroyed) on the way out: the destination is a state of the old state
    // machine.
    if (!alive || generation_ != generation) return;
    Enter(layer, destination, 0.0f);
}

// The common update: per layer, its state's plan says no behaviour is to be called and at
// most one check made, so the time is advanced and that check done here without calls. The
// first layer that needs more (a pending Play, behaviours, several transitions, or the check
// firing) hands the rest of the update to the general walk; so does anything unusual about
// the whole update (not started yet, another controller, a time that is not finite).
void Animator::Update(float deltaTime) {
    // Started implies prepared with a state machine: whatever unprepares it also unstarts it.
    // The state machine may have been destroyed behind the controller (an override's base).
    if (!initialized_ || initializedWith_ != controller.get() || !smLife_->object || !std::isfinite(deltaTime)) [[unlikely]] {
        UpdateSlowly(deltaTime);
        return;
    }
    using Check = AnimatorStatePlan::Check;
    LayerRun* runs = Layers();
    const float* values = Values();
    // Nothing here calls out, so the animator's speed holds for every layer.
    const float scaled = deltaTime * speed_;
    for (int l = 0; l < layerCount_; ++l) {
        LayerRun& run = runs[l];
        const AnimatorStatePlan& plan = *run.plan;
        if (run.check == Check::General) [[unlikely]]
            return UpdateLayers(l, deltaTime);
        const auto* clip = static_cast<const AnimationClip*>(plan.clip->object);
        const float length = clip && clip->length > 0 ? clip->length : 1.0f;
        run.normalizedTime += scaled * (plan.speed * values[plan.speedValue]) / length;
        // The one check, after the time moved (an exit time reads the new time); one that
        // holds takes its transition and hands the rest of the update to the general walk.
        const float v = values[plan.parameter];
        bool fires = false;
        switch (run.check) {
        case Check::ExitTime: fires = run.normalizedTime >= plan.threshold; break;
        case Check::If: fires = v != 0.0f; break;
        case Check::IfNot: fires = v == 0.0f; break;
        case Check::Greater: fires = v > plan.threshold; break;
        case Check::Less: fires = v < plan.threshold; break;
        case Check::Equals: fires = v == plan.threshold; break;
        case Check::NotEqual: fires = v != plan.threshold; break;
        default: break;  // None
        }
        if (fires) [[unlikely]]
            return TakeThenUpdate(l, *plan.transition, deltaTime);
    }
}

[[gnu::noinline]] void Animator::UpdateSlowly(float deltaTime) {
    if (!Prepare()) return;
    // A behaviour called from here may have the animator start over (a new controller, or
    // enabled again), or destroy it; its layers are then not the ones this update walks, so it
    // stops.
    const AliveCheck alive(this);
    const int generation = generation_;
    if (!initialized_) {
        EnterFirstStates();
        if (!alive || generation_ != generation) return;
    }
    if (!std::isfinite(deltaTime)) return;
    UpdateLayers(0, deltaTime);
}

[[gnu::noinline]] void Animator::TakeThenUpdate(int layer, const AnimatorStateTransition& taken, float deltaTime) {
    const AliveCheck alive(this);
    const int generation = generation_;
    TakeTransition(sm_, layer, taken);
    if (alive && generation_ == generation) UpdateLayers(layer + 1, deltaTime);
}

[[gnu::noinline]] void Animator::UpdateLayers(int first, float deltaTime) {
    const AnimatorController* sm = sm_;
    const AliveCheck alive(this);
    const int generation = generation_;  // see UpdateSlowly
    LayerRun* runs = Layers();
    const float* values = Values();
    for (int l = first; l < layerCount_; ++l) {
        const AnimatorControllerLayer& layer = sm->layers()[l];
        if (runs[l].playPending) [[unlikely]] {
            TakePlay(l);
            if (!alive || generation_ != generation) return;
        }
        const AnimatorState& state = *runs[l].plan->state;
        const AnimationClip* clip = state.clip.get();
        float length = clip && clip->length > 0 ? clip->length : 1.0f;
        float multiplier = state.speedParameter >= 0 ? values[state.speedParameter] : 1.0f;
        runs[l].normalizedTime += deltaTime * speed_ * (state.speed * multiplier) / length;
        // The controller's own list first: most states have none, and it is shared (warm).
        if (!state.behaviours.empty()) [[unlikely]] {
            UpdateBehaviours(l);
            if (!alive || generation_ != generation) return;
        }

        const LayerRun& now = runs[l];
        const AnimatorStateTransition* taken = nullptr;
        for (const auto& t : layer.anyStateTransitions)
            if (t.destination != now.state && ConditionsHold(t, values) && (!t.hasExitTime || now.normalizedTime >= t.exitTime)) {
                taken = &t;
                break;
            }
        if (!taken)
            for (const auto& t : state.transitions)
                if (ConditionsHold(t, values) && (!t.hasExitTime || now.normalizedTime >= t.exitTime)) {
                    taken = &t;
                    break;
                }
        if (taken) [[unlikely]] {
            TakeTransition(sm, l, *taken);
            if (!alive || generation_ != generation) return;
        }
    }
}

} // namespace Zemble
