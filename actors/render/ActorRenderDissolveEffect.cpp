/*
 * Dissolves the actor's materials away, or back in, by moving DissolveAmount a little on each
 * tick. Both Play overloads write the starting values and set isTimed, which picks the tick:
 * TickTimed follows frame time, moves a clip box along with the amount and ends itself, while
 * TickStepped adds fixed steps and stays playing until StopEffect or Reset. The amount lives in
 * each material and is read back every tick, whereas progress is shared by them all.
 */
#include "actors/render/ActorRenderDissolveEffect.h"

#include <algorithm>

#include "render/materials/ShaderProperty.h"
#include "actors/render/ActorRender.h"
#include "platform/engine/core/Time.h"

using Zemble::Material;
using Zemble::Renderer;

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

void SetMainAlpha(Material* m, float alpha) {
    Zemble::Color c = m->GetColor(ShaderProperty::MainColor());
    c.a = alpha;
    m->SetColor(ShaderProperty::MainColor(), c);
}

// The dissolve's keywords and switches off, outline back on.
void ClearDissolve(Material* m) {
    m->DisableKeyword("ENABLE_DISSOLVE");
    m->SetFloat(ShaderProperty::EnableDissolveAmount(), 0.0f);
    m->SetFloat(ShaderProperty::EnableDissolveColorAmount(), 0.0f);
    m->SetFloat(ShaderProperty::EnableDissolveVertex(), 0.0f);
    m->DisableKeyword("ENABLE_ALPHA_BLEND");
    m->DisableKeyword("ENABLE_FLOW");
}

// The timed dissolve's keywords and switches on.
void EnableTimedDissolve(Material* m) {
    m->EnableKeyword("ENABLE_DISSOLVE");
    m->SetFloat(ShaderProperty::EnableDissolveAmount(), 1.0f);
    m->SetFloat(ShaderProperty::EnableDissolveColorAmount(), 0.0f);
    m->SetFloat(ShaderProperty::EnableDissolveVertex(), 0.0f);
    m->EnableKeyword("ENABLE_ALPHA_BLEND");
    m->EnableKeyword("ENABLE_FLOW");
    m->SetFloat(ShaderProperty::EnableFlowMul(), 0.0f);
    m->SetFloat(ShaderProperty::EnableOutline(), 0.0f);
}

} // namespace

bool ActorRenderDissolveEffect::CanPlay() const {
    // A running dissolve of either kind blocks a new one; Play then returns without touching a
    // material.
    return !isPlaying && !actorRender->GetRenderList().empty() && dissolveTexture;
}

void ActorRenderDissolveEffect::Play(const Zemble::Color& color, float outlineStep, float seconds, bool reverse) {
    if (!CanPlay()) return;
    // progress is not reset here: completion, StopEffect and Reset each leave it at 0, and a new
    // dissolve relies on that.
    duration = seconds;
    isPlaying = true;
    isTimed = true;
    isReverse = reverse;
    actorRender->ForEachMaterial([&](size_t, Renderer*, Material* m) {
        EnableTimedDissolve(m);
        m->SetTexture(ShaderProperty::DissolveTex(), dissolveTexture.get());
        m->SetFloat(ShaderProperty::DissolveAmount(), reverse ? 1.0f : -1.0f);
        m->SetFloat(ShaderProperty::DissolveOutlineStep(), outlineStep);
        m->SetColor(ShaderProperty::FlowColor(), color);
        m->SetFloat(ShaderProperty::EnableClipRect3D(), 1.0f);
        m->SetVector(ShaderProperty::ClipRectBottomLeft(), Zemble::Vector4(boxMin.x, boxMin.y, boxMin.z, 0.0f));
        // Only the top's y differs by direction: forward it starts at boxMax.y and sinks towards
        // boxMin.y, in reverse it starts at boxMin.y and rises.
        m->SetVector(ShaderProperty::ClipRectTopRight(),
                     Zemble::Vector4(boxMax.x, reverse ? boxMin.y : boxMax.y, boxMax.z, 0.0f));
        // Undoes the clip switch set above: a reverse dissolve starts unclipped, and its first
        // TickTimed turns clipping on as the top begins to rise.
        if (reverse) {
            m->SetFloat(ShaderProperty::EnableClipRect3D(), 0.0f);
            SetMainAlpha(m, 1.0f);
        }
    });
}

void ActorRenderDissolveEffect::Play() {
    if (!CanPlay()) return;
    isPlaying = true;
    isTimed = false;
    actorRender->ForEachMaterial([&](size_t, Renderer*, Material* m) {
        m->EnableKeyword("ENABLE_DISSOLVE");
        m->SetFloat(ShaderProperty::EnableDissolveAmount(), 0.0f);
        m->SetFloat(ShaderProperty::EnableDissolveColorAmount(), 1.0f);
        m->SetFloat(ShaderProperty::EnableDissolveVertex(), 0.0f);
        m->EnableKeyword("ENABLE_ALPHA_BLEND");
        m->SetFloat(ShaderProperty::EnableOutline(), 0.0f);
        m->SetTexture(ShaderProperty::DissolveTex(), dissolveTexture.get());
        m->SetFloat(ShaderProperty::DissolveAmount(), 0.0f);
        m->SetFloat(ShaderProperty::DissolveOutlineStep(), 0.9f);
        m->SetFloat(ShaderProperty::DissolveSoft(), 0.3f);
        m->SetColor(ShaderProperty::DissolveOutlineColor(), Zemble::Color(1.0f, 1.0f, 0.7f, 1.0f));
    });
}

void ActorRenderDissolveEffect::TickEffect() {
    if (!isPlaying) return;
    if (isTimed) TickTimed();
    else TickStepped();
}

void ActorRenderDissolveEffect::TickTimed() {
    // progress gains 1 per duration, but each Lerp starts from the value already reached, so the
    // motion speeds up. With a duration of 1 and 0.1 s ticks the amount goes from -1 to -0.799,
    // then to -0.437.
    progress += Zemble::Time::deltaTime() / duration;
    bool completed = false;
    actorRender->ForEachMaterial([&](size_t, Renderer*, Material* m) {
        const float a = m->GetFloat(ShaderProperty::DissolveAmount());
        const Zemble::Vector4 t = m->GetVector(ShaderProperty::ClipRectTopRight());
        if (!isReverse) {
            if (a < 1.0f) {
                // The target lies just past the 1.0 tested above, so the amount surely crosses it.
                // The tick that crosses still writes; the next one finds the material done.
                m->SetFloat(ShaderProperty::DissolveAmount(), std::min(Lerp(a, 1.01f, progress), 1.01f));
                m->SetVector(ShaderProperty::ClipRectTopRight(), Zemble::Vector4(t.x, Lerp(t.y, boxMin.y, progress / 5.5f), t.z, 0.0f));
            } else {
                completed = true;
                progress = 0.0f;  // the rest of this pass moves nothing
            }
            return;
        }
        if (a > -1.0f) {
            EnableTimedDissolve(m);
            m->SetFloat(ShaderProperty::EnableClipRect3D(), 1.0f);
            // The amount moves at a slower pace than the clip top: at progress 0.3 its factor is
            // 0.2, while the top uses 0.3.
            m->SetFloat(ShaderProperty::DissolveAmount(), std::max(Lerp(a, -1.01f, progress / 1.5f), -1.01f));
            m->SetVector(ShaderProperty::ClipRectTopRight(), Zemble::Vector4(t.x, Lerp(t.y, boxMax.y, progress), t.z, 0.0f));
        } else {
            // A reverse dissolve ends with the actor whole, so its dissolve state is taken off
            // here. A forward one keeps that state when it ends.
            ClearDissolve(m);
            m->SetFloat(ShaderProperty::EnableFlowMul(), 0.0f);
            m->SetFloat(ShaderProperty::EnableOutline(), 1.0f);
            m->SetFloat(ShaderProperty::EnableClipRect3D(), 0.0f);
            SetMainAlpha(m, 1.0f);
            completed = true;
            progress = 0.0f;
        }
    });
    if (!completed) return;
    // Completion acts once per dissolve, after the pass: a second alpha call would save the
    // dissolve's own blends as the ones to restore.
    isPlaying = false;
    // isPlaying is already false, so StopEffect does nothing after a finished forward dissolve;
    // Reset still clears the materials.
    if (!isReverse) actorRender->SetActorAlpha(5.0f, 10.0f, 0.4f);
}

void ActorRenderDissolveEffect::TickStepped() {
    actorRender->ForEachMaterial([&](size_t, Renderer*, Material* m) {
        const float a = m->GetFloat(ShaderProperty::DissolveAmount());
        if (a >= 1.01f) return;
        float step = 0.02f;
        // Steps are per tick, not per second, and depend on the amount reached: 0.5 moves to 0.52,
        // 0.7 to 0.74. Above 0.8 the initial 0.02 applies, and 1.0 is capped at 1.01.
        if (a <= 0.2f) step = 0.01f;
        else if (a <= 0.4f) step = 0.015f;
        else if (a <= 0.6f) step = 0.02f;
        else if (a <= 0.8f) step = 0.04f;
        m->SetFloat(ShaderProperty::DissolveAmount(), std::min(a + step, 1.01f));
    });
}

void ActorRenderDissolveEffect::StopEffect() {
    if (!isPlaying) return;
    progress = 0.0f;
    isPlaying = false;
    actorRender->ForEachMaterial([&](size_t, Renderer*, Material* m) {
        ClearDissolve(m);
        m->SetFloat(ShaderProperty::EnableFlowMul(), 0.0f);
        // ClearDissolve leaves EnableOutline alone, so each caller that ends a dissolve writes it
        // back to 1 itself.
        m->SetFloat(ShaderProperty::EnableOutline(), 1.0f);
    });
}

void ActorRenderDissolveEffect::Reset() {
    // There is no isPlaying test, unlike in StopEffect, so this also works after a dissolve has
    // completed, and it restores the main colour's alpha as well.
    isPlaying = false;
    progress = 0.0f;
    actorRender->ForEachMaterial([&](size_t, Renderer*, Material* m) {
        ClearDissolve(m);
        m->SetFloat(ShaderProperty::EnableOutline(), 1.0f);
        SetMainAlpha(m, 1.0f);
    });
}
