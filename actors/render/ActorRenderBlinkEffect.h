#pragma once
// Blink: a short rim-light flash; the rim rises from 0 to 2 over 0.05 s, holds 0.05 s and
// falls back over 0.2 s. A blink requested during a blink is ignored.
#include "actors/render/IActorRenderEffect.h"

class ActorRender;

class ActorRenderBlinkEffect : public IActorRenderEffect {
public:
    explicit ActorRenderBlinkEffect(ActorRender* owner) : actorRender(owner) {}

    ActoRenderEffectType GetEffectType() const override { return ActoRenderEffectType::BlinkEffect; }
    void StopEffect() override;
    void TickEffect() override;
    void Play();
    bool IsPlaying() const { return isPlaying; }

private:
    float riseRemaining = -1.0f;
    float holdRemaining = -1.0f;
    float fallRemaining = -1.0f;
    float riseDuration = -1.0f;
    float fallDuration = -1.0f;
    bool isPlaying = false;
    ActorRender* actorRender;
};
