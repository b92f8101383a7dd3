/*
 * Fades the actor by writing the alpha of each material's main colour once per tick, with alpha
 * blending switched on along the way. Play starts one direction and cancels the other, and
 * TickEffect advances the active one. A fade that runs out calls its callback first and then
 * StopEffect, which puts back the blend states recorded at construction.
 */
#include "actors/render/ActorRenderFadeEffect.h"

#include "render/materials/ShaderProperty.h"
#include "actors/render/ActorRender.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/Time.h"

using Zemble::Material;
using Zemble::Renderer;

namespace {
constexpr const char* kAlphaBlend = "ENABLE_ALPHA_BLEND";

void SetMainAlpha(Material* m, float alpha) {
    Zemble::Color c = m->GetColor(ShaderProperty::MainColor());
    c.a = alpha;
    m->SetColor(ShaderProperty::MainColor(), c);
}
} // namespace

ActorRenderFadeEffect::ActorRenderFadeEffect(ActorRender* owner) : actorRender(owner) {
    actorRender->ForEachMaterial([&](size_t, Renderer* r, Material* m) {
        // Renderers whose materials lack either property get no entry here; StopEffect gives those
        // the fixed values 1 and 0 with the keyword off.
        if (!m->HasProperty(ShaderProperty::SrcBlend()) || !m->HasProperty(ShaderProperty::DstBlend())) return;
        blendStates[r->GetInstanceID()] = ActorRenderBlendData{m->GetFloat(ShaderProperty::SrcBlend()),
                                                               m->GetFloat(ShaderProperty::DstBlend()), m->IsKeywordEnabled(kAlphaBlend)};
    });
}

void ActorRenderFadeEffect::CallOnce(std::function<void()>& callback) {
    // The field is emptied before the call, so the callback cannot run twice, and the local keeps
    // the function alive if the field is overwritten meanwhile.
    auto call = std::move(callback);
    callback = nullptr;
    if (call) call();
}

void ActorRenderFadeEffect::Play(bool fadeIn, float duration, std::function<void()> callback) {
    isPlaying = true;
    actorRender->SetOutlineEnable(false);
    if (fadeIn) StartFadeIn(duration, std::move(callback));
    else StartFadeOut(duration, std::move(callback));
}

void ActorRenderFadeEffect::StartFadeIn(float duration, std::function<void()> callback) {
    fadeInRemaining = fadeInDuration = duration;
    fadeInActive = true;
    fadeInCallback = std::move(callback);
    if (fadeOutActive) {
        fadeOutRemaining = fadeOutDuration = -1.0f;
        fadeOutActive = false;
        // The new fade starts from alpha 0, whatever value the cancelled one had reached.
        ApplyAlpha(0.0f);
        // Cancelling still reports: the cancelled fade's callback runs now, when the new fade's
        // state is already set.
        CallOnce(fadeOutCallback);
    }
}

void ActorRenderFadeEffect::StartFadeOut(float duration, std::function<void()> callback) {
    fadeOutRemaining = fadeOutDuration = duration;
    fadeOutActive = true;
    fadeOutCallback = std::move(callback);
    if (fadeInActive) {
        fadeInRemaining = fadeInDuration = -1.0f;
        fadeInActive = false;
        CallOnce(fadeInCallback);
    }
}

void ActorRenderFadeEffect::TickEffect() {
    if (!isPlaying) return;
    if (fadeOutActive) TickFadeOut();
    else if (fadeInActive) TickFadeIn();
}

void ActorRenderFadeEffect::TickFadeOut() {
    if (fadeOutDuration > 0.0f) {
        // Alpha is written before the time is taken off: with a duration of 1 and ticks of 0.25 it
        // goes 1, 0.75, 0.5, 0.25, 0, and the fifth tick ends the fade. A duration of zero skips
        // the whole block and with it the division.
        ApplyAlpha(fadeOutRemaining / fadeOutDuration);
        fadeOutRemaining -= Zemble::Time::deltaTime();
        if (fadeOutRemaining >= 0.0f) return;
    }
    fadeOutRemaining = fadeOutDuration = -1.0f;
    fadeOutActive = false;
    // The effect lives as long as its render: the scripts' callback may destroy both.
    if (!Zemble::SurvivesCall(actorRender, [&] { CallOnce(fadeOutCallback); })) return;
    StopEffect();
}

void ActorRenderFadeEffect::TickFadeIn() {
    if (fadeInDuration > 0.0f) {
        ApplyAlpha(1.0f - fadeInRemaining / fadeInDuration);
        fadeInRemaining -= Zemble::Time::deltaTime();
        if (fadeInRemaining >= 0.0f) return;
    }
    fadeInRemaining = fadeInDuration = -1.0f;
    fadeInActive = false;
    if (!Zemble::SurvivesCall(actorRender, [&] { CallOnce(fadeInCallback); })) return;
    StopEffect();
}

void ActorRenderFadeEffect::ApplyAlpha(float alpha) {
    actorRender->ForEachMaterial([&](size_t, Renderer*, Material* m) {
        m->SetFloat(ShaderProperty::SrcBlend(), 5.0f);
        m->SetFloat(ShaderProperty::DstBlend(), 10.0f);
        m->EnableKeyword(kAlphaBlend);
        SetMainAlpha(m, alpha);
    });
}

void ActorRenderFadeEffect::StopEffect() {
    if (!isPlaying) return;
    // Stopping early drops pending callbacks without calling them; after a fade that ran out,
    // CallOnce has already taken its callback.
    fadeOutRemaining = fadeOutDuration = fadeInRemaining = fadeInDuration = -1.0f;
    fadeOutActive = fadeInActive = false;
    fadeOutCallback = nullptr;
    fadeInCallback = nullptr;
    actorRender->SetOutlineEnable(true);
    actorRender->ForEachMaterial([&](size_t, Renderer* r, Material* m) {
        auto it = blendStates.find(r->GetInstanceID());
        if (it != blendStates.end()) {
            m->SetFloat(ShaderProperty::SrcBlend(), it->second.srcBlend);
            m->SetFloat(ShaderProperty::DstBlend(), it->second.dstBlend);
            if (it->second.alphaBlendEnabled) m->EnableKeyword(kAlphaBlend);
            else m->DisableKeyword(kAlphaBlend);
        } else {
            m->SetFloat(ShaderProperty::SrcBlend(), 1.0f);
            m->SetFloat(ShaderProperty::DstBlend(), 0.0f);
            m->DisableKeyword(kAlphaBlend);
        }
        // The alpha returns to 1 after a completed fade-out too, so an actor that should stay
        // hidden must be hidden by other means.
        SetMainAlpha(m, 1.0f);
    });
}
