#pragma once
// Fade: the character's alpha goes from 1 to 0 (out) or 0 to 1 (in) over a duration, with a
// callback at the end; the blend states of the renderers as they were when the effect was
// made come back when it stops. A fade of no duration finishes on its first tick.
#include <functional>
#include <unordered_map>

#include "actors/render/IActorRenderEffect.h"

class ActorRender;

class ActorRenderFadeEffect : public IActorRenderEffect {
public:
    struct ActorRenderBlendData {
        float srcBlend = 1.0f;
        float dstBlend = 0.0f;
        bool alphaBlendEnabled = false;
    };

    // Records every renderer's blend state once.
    explicit ActorRenderFadeEffect(ActorRender* owner);

    ActoRenderEffectType GetEffectType() const override { return ActoRenderEffectType::FadeEffect; }
    void StopEffect() override;
    void TickEffect() override;

    void Play(bool fadeIn, float duration, std::function<void()> callback);
    void StartFadeIn(float duration, std::function<void()> callback);
    void StartFadeOut(float duration, std::function<void()> callback);
    void ApplyAlpha(float alpha);

    bool IsPlaying() const { return isPlaying; }
    bool IsFading() const { return fadeOutActive || fadeInActive; }
    const std::unordered_map<int, ActorRenderBlendData>& BlendStates() const { return blendStates; }

private:
    void TickFadeIn();
    void TickFadeOut();
    static void CallOnce(std::function<void()>& callback);

    float fadeOutRemaining = -1.0f;
    float fadeOutDuration = -1.0f;
    float fadeInRemaining = -1.0f;
    float fadeInDuration = -1.0f;
    // A fade is running from its start to its end, also one of no duration.
    bool fadeOutActive = false;
    bool fadeInActive = false;
    bool isPlaying = false;
    std::function<void()> fadeOutCallback;
    std::function<void()> fadeInCallback;
    ActorRender* actorRender;
    std::unordered_map<int, ActorRenderBlendData> blendStates;
};
