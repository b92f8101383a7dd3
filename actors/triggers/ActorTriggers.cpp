#include "actors/triggers/ActorTriggers.h"

#include "actors/AnimatorEventDispatcher.h"
#include "framework/core/GameObjectExtensions.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ActorTriggers)

namespace Takrel {

void ActorTriggers::Awake() {
    animator = Zemble::Ref<Zemble::Animator>(GetComponent<Zemble::Animator>());
    auto* dispatcher = GameObjectExtensions::GetOrAddComponent<AnimatorEventDispatcher>(gameObject());
    auto wire = [&](auto& records) {
        for (auto& r : records)
            if (r) r->Init(this, dispatcher, this);
    };
    auto follow = [](auto& records, bool value) {
        for (auto& r : records)
            if (r) r->SetEnalbed(value);
    };
    wire(effects);
    wire(halts);
    follow(halts, enableHalt);
    wire(sounds);
    wire(cameraShakes);
    follow(cameraShakes, enableCameraShake);
    wire(cameraFOVs);
    follow(cameraFOVs, enableCameraFOV);
    wire(sceneFades);
    follow(sceneFades, enableSceneFade);
    wire(footsteps);
}

void ActorTriggers::Update() {
    auto tick = [](auto& records) {
        for (auto& r : records)
            if (r) r->Tick();
    };
    tick(cameraFOVs);
    tick(sceneFades);
    tick(effects);
    tick(halts);
    tick(sounds);
    tick(cameraShakes);
    tick(footsteps);
}

void ActorTriggers::OnDisable() {
    for (auto& h : halts)
        if (h) h->EndHalt();
    // A fade left running would keep the scene tinted and block every other scene fade.
    EndSceneFades();
}

void ActorTriggers::OnDestroy() { EndSceneFades(); }

void ActorTriggers::EndSceneFades() {
    for (auto& f : sceneFades)
        if (f && f->IsRunning()) f->EndFade();
}

void ActorTriggers::SetEnableEffect(bool value) {
    if (value == enableEffect) return;
    enableEffect = value;
    SetAll(effects, value);
}

void ActorTriggers::SetEnableHalt(bool value) {
    if (value == enableHalt) return;
    enableHalt = value;
    SetAll(halts, value);
    // A halt switched off mid-way would otherwise leave the game slowed.
    if (!value)
        for (auto& h : halts)
            if (h && h->IsHalting()) h->EndHalt();
}

void ActorTriggers::SetEnableCameraShake(bool value) {
    if (value == enableCameraShake) return;
    enableCameraShake = value;
    SetAll(cameraShakes, value);
}

void ActorTriggers::SetEnableCameraFOV(bool value) {
    if (value == enableCameraFOV) return;
    enableCameraFOV = value;
    SetAll(cameraFOVs, value);
}

void ActorTriggers::SetEnableSceneFade(bool value) {
    if (value == enableSceneFade) return;
    enableSceneFade = value;
    SetAll(sceneFades, value);
}

void ActorTriggers::SetEnableFootsteps(bool value) {
    if (value == enableFootsteps) return;
    enableFootsteps = value;
    SetAll(footsteps, value);
}

void ActorTriggers::StopEffects() {
    for (auto& e : effects)
        if (e) e->StopEffects();
}

} // namespace Takrel
