#pragma once
// Scene-fade trigger: tints every registered scene renderer (and the main camera's vertical fog)
// toward a colour, holds, and fades back. One scene fade runs at a time in the whole game.
#include <functional>

#include "render/materials/VerticalFog.h"
#include "actors/triggers/ActorTriggerBase.h"
#include "platform/engine/math/Color.h"

namespace Takrel {

class TakrelRenderer;

class ActorTriggerSceneFade : public ActorTriggerBase {
public:
    // Serialised.
    Zemble::Color color{0.0f, 0.0f, 0.0f, 0.5f};
    float fadeIn = 0.5f;
    float hold = 1.5f;
    float fadeOut = 0.5f;

    const Zemble::Color& Color() const { return color; }
    float FadeIn() const { return fadeIn; }
    float Hold() const { return hold; }
    float FadeOut() const { return fadeOut; }

    // The tint now and the phase timers (-1: the phase is over or never began).
    const Zemble::Color& FadeColor() const { return fadeColor; }
    float FadeInTime() const { return fadeInTime; }
    float HoldTime() const { return holdTime; }
    float FadeOutTime() const { return fadeOutTime; }
    bool IsRunning() const { return running; }

    // Shared by every scene-fade trigger of every actor.
    static bool IsFading() { return isFading; }
    static void ResetFading() { isFading = false; }

    // Puts the scene back (fog colour, tints, keywords) and lets the next fade start.
    void EndFade();

    // Every renderer wrapper of every scene renderer list.
    static void ForEachSceneRenderer(const std::function<void(TakrelRenderer&)>& visit);

protected:
    void Fire(Zemble::Transform* source, Zemble::Transform* target, const Zemble::AnimatorStateInfo& info) override;
    void OnUpdate() override;

private:
    void WriteColor(const Zemble::Color& value);

    float fadeInTime = -1.0f;
    float holdTime = -1.0f;
    float fadeOutTime = -1.0f;
    Zemble::Color fadeColor = Zemble::Color::white;
    Zemble::Ref<VerticalFog> verticalFog;
    Zemble::Color verticalFogColor;
    bool running = false;
    static inline bool isFading = false;
};

} // namespace Takrel
