#pragma once
// Flashes a character with a rim light when it is hit: the rim intensity rises, holds and
// falls over the three times given per blink, on the own material copies of the character's
// active renderers and on the property blocks of its renderer wrappers.
#include <vector>

#include "render/materials/TakrelRenderer.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/Renderer.h"

class ActorBlinker : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ActorBlinker, Zemble::ScriptBehaviour)
public:
    static constexpr float kPeak = 3.5f;

    // Restarts the blink from the rise with freshly collected renderers.
    void Blink(float fadeInSeconds, float holdSeconds, float fadeOutSeconds);
    float FadeIn() const { return fadeIn; }
    float FadeHold() const { return fadeHold; }
    float FadeOut() const { return fadeOut; }
    bool IsBlinking() const { return fadeInTime > 0.0f || holdTime > 0.0f || fadeOutTime > 0.0f; }
    const std::vector<Zemble::Ref<Zemble::Renderer>>& RimRenderers() const { return rimRenderers; }

    float rimIntensityBase = 0.4f;
    // Serialised defaults for the scripts.
    float fadeIn = 0.01f;
    float fadeHold = 0.05f;
    float fadeOut = 0.25f;

protected:
    void Update() override;

private:
    void Apply(float value);
    void Finish();

    float fadeInTime = -1.0f;
    float fadeInDuration = -1.0f;
    float holdTime = -1.0f;
    float fadeOutTime = -1.0f;
    float fadeOutDuration = -1.0f;
    std::vector<Zemble::Ref<Zemble::Renderer>> rimRenderers;
    std::vector<Zemble::Ref<Takrel::TakrelRenderer>> wrappedRenderers;
};
