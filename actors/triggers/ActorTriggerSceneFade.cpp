/*
 * Runs a scene tint as three phases, each with its own timer: fade in, hold, fade out. Fire claims
 * the shared isFading flag, remembers the fog colour and sets the renderers' keywords; OnUpdate
 * then advances one phase per frame and writes the colour to the property blocks. EndFade restores
 * the fog, clears the blocks and frees the flag, either at the end of the fade-out or when called
 * from outside.
 */
#include "actors/triggers/ActorTriggerSceneFade.h"

#include "render/materials/TakrelRenderer.h"
#include "render/materials/VerticalFog.h"
#include "platform/engine/core/GameObject.h"
#include "render/environment/scene/SceneRenderers.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Takrel {

namespace {

const Zemble::PropertyId& MainColorId() {
    static const Zemble::PropertyId id("_MainColor");
    return id;
}

const Zemble::PropertyId& TintColorId() {
    static const Zemble::PropertyId id("_TintColor");
    return id;
}

} // namespace

void ActorTriggerSceneFade::ForEachSceneRenderer(const std::function<void(TakrelRenderer&)>& visit) {
    for (auto* list : Vesk::Rendering::SceneRenderers::Instances())
        for (TakrelRenderer* r : list->Renderers())
            if (r) visit(*r);
}

void ActorTriggerSceneFade::Fire(Zemble::Transform*, Zemble::Transform*, const Zemble::AnimatorStateInfo&) {
    // A fade requested while another runs, on this or any other actor, is dropped and not queued.
    if (isFading) return;
    isFading = true;
    running = true;
    // Zero arms all three phases together. OnUpdate takes the first timer that is not negative, so
    // they still run one after another, each setting its own to -1 when done.
    fadeInTime = holdTime = fadeOutTime = 0.0f;
    Zemble::Camera* camera = Zemble::Camera::main();
    if (!camera) return;
    verticalFog = Zemble::Ref<VerticalFog>(camera->GetComponent<VerticalFog>());
    if (verticalFog) verticalFogColor = verticalFog->Color();
    ForEachSceneRenderer([](TakrelRenderer& r) {
        r.SetKeyword(0);
        r.SetKeyword(1);
    });
}

void ActorTriggerSceneFade::OnUpdate() {
    const float dt = Zemble::Time::deltaTime();
    if (fadeInTime >= 0.0f) {
        fadeInTime += dt;
        // With fadeIn 0.5, a timer at 0.25 gives t = 0.5, halfway from white to the colour. A
        // length of zero gives t = 1 at once, which avoids the division and ends the phase in one
        // frame.
        const float t = fadeIn > 0.0f ? fadeInTime / fadeIn : 1.0f;
        fadeColor = Zemble::Color::Lerp(Zemble::Color::white, color, t);
        WriteColor(fadeColor);
        if (verticalFog) verticalFog->SetColor(Zemble::Color::Lerp(verticalFog->Color(), color, t));
        if (fadeInTime >= fadeIn) fadeInTime = -1.0f;
    } else if (holdTime >= 0.0f) {
        // The frame that uses up the hold only closes the phase; fading out starts on the next
        // update.
        if (holdTime + dt >= hold)
            holdTime = -1.0f;
        else
            holdTime += dt;
    } else if (fadeOutTime >= 0.0f) {
        fadeOutTime += dt;
        const float t = fadeOut > 0.0f ? fadeOutTime / fadeOut : 1.0f;
        // Starts from the colour written last, so each step closes the share t of what is left: t
        // of 0.25 and then 0.5 leaves 0.75 and then 0.375 of the tint.
        fadeColor = Zemble::Color::Lerp(fadeColor, Zemble::Color::white, t);
        WriteColor(fadeColor);
        if (verticalFog) verticalFog->SetColor(Zemble::Color::Lerp(verticalFog->Color(), verticalFogColor, t));
        if (fadeOutTime >= fadeOut) {
            fadeOutTime = -1.0f;
            EndFade();
        }
    }
}

void ActorTriggerSceneFade::EndFade() {
    if (verticalFog) verticalFog->SetColor(verticalFogColor);
    ForEachSceneRenderer([](TakrelRenderer& r) {
        r.UnsetKeyword(0);
        r.UnsetKeyword(1);
        r.ClearPropertyBlock();
    });
    fadeInTime = holdTime = fadeOutTime = -1.0f;
    fadeColor = Zemble::Color::white;
    verticalFog = nullptr;
    running = false;
    isFading = false;
}

void ActorTriggerSceneFade::WriteColor(const Zemble::Color& value) {
    ForEachSceneRenderer([&value](TakrelRenderer& r) {
        if (auto* block = r.PropertyBlock()) {
            block->SetColor(MainColorId(), value);
            block->SetColor(TintColorId(), value);
        }
    });
}

} // namespace Takrel
