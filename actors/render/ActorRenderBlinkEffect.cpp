/*
 * Flashes a rim light over the actor's materials through three countdowns that run one after
 * another: rise, hold and fall. Play arms them and switches the rim on, each TickEffect spends
 * time from one countdown and writes the matching intensity, and the end of the fall calls
 * StopEffect, which switches the rim off.
 */
#include "actors/render/ActorRenderBlinkEffect.h"

#include "render/materials/ShaderProperty.h"
#include "actors/render/ActorRender.h"
#include "platform/engine/core/Time.h"

using Zemble::Material;
using Zemble::Renderer;

void ActorRenderBlinkEffect::Play() {
    if (isPlaying || actorRender->GetRenderList().empty()) return;
    isPlaying = true;
    riseRemaining = riseDuration = 0.05f;
    holdRemaining = 0.05f;
    fallRemaining = fallDuration = 0.2f;
    actorRender->ForEachMaterial([](size_t, Renderer*, Material* m) {
        m->SetFloat(ShaderProperty::EnableRim(), 1.0f);
        m->SetFloat(ShaderProperty::RimIntensity(), 0.4f);
        m->SetFloat(ShaderProperty::RimFresnel(), 2.0f);
    });
}

void ActorRenderBlinkEffect::TickEffect() {
    if (!isPlaying) return;
    const float dt = Zemble::Time::deltaTime();
    float k = 0.0f;
    // The factor is taken before the time is subtracted, so the first tick writes 0. A phase's
    // overrun is not carried into the next: with 0.1 s frames the 0.05 s rise still takes a whole
    // tick.
    if (riseRemaining > 0.0f) {
        k = 1.0f - riseRemaining / riseDuration;
        riseRemaining -= dt;
    } else if (holdRemaining > 0.0f) {
        k = 1.0f;
        holdRemaining -= dt;
    } else if (fallRemaining > 0.0f) {
        const float f = fallRemaining;
        fallRemaining = f - dt;
        if (fallRemaining <= 0.0f) {
            StopEffect();
            return;
        }
        k = f / fallDuration;
    }
    actorRender->ForEachMaterial([k](size_t, Renderer*, Material* m) { m->SetFloat(ShaderProperty::RimIntensity(), 2.0f * k); });
}

void ActorRenderBlinkEffect::StopEffect() {
    if (!isPlaying) return;
    isPlaying = false;
    actorRender->ForEachMaterial([](size_t, Renderer*, Material* m) { m->SetFloat(ShaderProperty::EnableRim(), 0.0f); });
}
