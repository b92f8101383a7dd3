/*
 * Runs the rim flash as three countdowns that Update works through in turn: rise, hold, fall.
 * Blink sets the times, switches the rim keyword on and collects the renderers that Apply writes
 * to; Finish switches the keyword off and empties both lists when the fall ends. Materials and
 * renderer wrappers are handled side by side, and a renderer that is gone by then is skipped.
 */
#include "actors/components/ActorBlinker.h"

#include "render/materials/MaterialMgr.h"
#include "render/materials/ShaderKeywordExtensions.h"
#include "render/materials/ShaderProperty.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

ZEMBLE_REGISTER_COMPONENT(ActorBlinker, ZEMBLE_FIELD(fadeIn), ZEMBLE_FIELD(fadeHold), ZEMBLE_FIELD(fadeOut))

namespace {
constexpr const char* kRimKeyword = "ENABLE_RIM";

int RimIntensityId() {
    static const int id = Zemble::Shader::PropertyToID("_RimIntensity");
    return id;
}
int RimFresnelId() {
    static const int id = Zemble::Shader::PropertyToID("_RimFresnel");
    return id;
}
Zemble::Material* OwnMaterial(Zemble::Renderer* renderer) { return MaterialMgr::Instance().GetClonedMaterial(renderer); }
} // namespace

void ActorBlinker::Blink(float fadeInSeconds, float holdSeconds, float fadeOutSeconds) {
    // The time counts down while the duration stays as the divisor for the fade.
    fadeInTime = fadeInDuration = fadeInSeconds;
    holdTime = holdSeconds;
    fadeOutTime = fadeOutDuration = fadeOutSeconds;

    // A blink may start while another runs. The old renderers lose the keyword before the lists
    // are refilled, or one that is no longer collected would keep its rim.
    for (auto& wrapper : wrappedRenderers)
        if (wrapper) wrapper->UnsetKeyword(Takrel::ShaderKeywordExtensions::Rim);
    wrappedRenderers.clear();
    for (Takrel::TakrelRenderer* wrapper : gameObject()->GetComponentsInChildren<Takrel::TakrelRenderer>(false)) {
        wrapper->SetKeyword(Takrel::ShaderKeywordExtensions::Rim);
        wrappedRenderers.emplace_back(wrapper);
    }

    for (auto& renderer : rimRenderers)
        if (Zemble::Material* m = OwnMaterial(renderer.get())) m->DisableKeyword(kRimKeyword);
    rimRenderers.clear();
    for (Zemble::MeshRenderer* r : gameObject()->GetComponentsInChildren<Zemble::MeshRenderer>(false)) rimRenderers.emplace_back(r);
    for (Zemble::SkinnedMeshRenderer* r : gameObject()->GetComponentsInChildren<Zemble::SkinnedMeshRenderer>(false))
        rimRenderers.emplace_back(r);
    for (auto& renderer : rimRenderers) {
        Zemble::Material* m = OwnMaterial(renderer.get());
        if (!m) continue;
        m->EnableKeyword(kRimKeyword);
        m->SetFloat(RimIntensityId(), rimIntensityBase);
        m->SetFloat(RimFresnelId(), 2.0f);
    }
}

void ActorBlinker::Apply(float value) {
    // Materials get the base on top and wrappers the bare value: 1.75 becomes 2.15 on a material
    // with the default base of 0.4.
    for (auto& renderer : rimRenderers)
        if (Zemble::Material* m = OwnMaterial(renderer.get())) m->SetFloat(RimIntensityId(), value + rimIntensityBase);
    for (auto& wrapper : wrappedRenderers)
        if (wrapper) wrapper->PropertyBlock()->SetFloat(ShaderProperty::RimIntensity(), value);
}

void ActorBlinker::Finish() {
    for (auto& renderer : rimRenderers)
        if (Zemble::Material* m = OwnMaterial(renderer.get())) m->DisableKeyword(kRimKeyword);
    rimRenderers.clear();
    for (auto& wrapper : wrappedRenderers)
        if (wrapper) wrapper->UnsetKeyword(Takrel::ShaderKeywordExtensions::Rim);
    wrappedRenderers.clear();
}

void ActorBlinker::Update() {
    const float dt = Zemble::Time::deltaTime();
    if (fadeInTime > 0.0f) {
        // With 0.05 of 0.2 seconds left this gives 0.75 * 3.5 = 2.625. The division is sound
        // because a time above zero implies a duration above zero.
        Apply((1.0f - fadeInTime / fadeInDuration) * kPeak);
        fadeInTime -= dt;
    } else if (holdTime > 0.0f) {
        // Writes nothing, so the last intensity of the rise stays.
        holdTime -= dt;
    } else if (fadeOutTime > 0.0f) {
        Apply(fadeOutTime / fadeOutDuration * kPeak);
        fadeOutTime -= dt;
        if (fadeOutTime <= 0.0f) Finish();
    }
}
