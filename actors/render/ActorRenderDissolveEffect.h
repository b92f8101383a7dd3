#pragma once
// Dissolve: the character dissolves away (or, reversed, appears) inside a clip box that moves
// with the effect's progress, or, frame-stepped, dissolves by a fixed step per frame until it
// is stopped. Writes the actor's own material copies.
#include "actors/render/IActorRenderEffect.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

class ActorRender;

class ActorRenderDissolveEffect : public IActorRenderEffect {
public:
    explicit ActorRenderDissolveEffect(ActorRender* owner) : actorRender(owner) {}

    ActoRenderEffectType GetEffectType() const override { return ActoRenderEffectType::DissolveEffect; }
    void StopEffect() override;
    void TickEffect() override;

    // Timed: nothing while playing, without render list or without texture.
    void Play(const Zemble::Color& color, float outlineStep, float duration, bool reverse);
    // Frame-stepped, under the same conditions.
    void Play();
    // Ends any dissolve and restores the materials, whatever the state.
    void Reset();

    bool IsPlaying() const { return isPlaying; }
    bool IsTimed() const { return isTimed; }
    float Progress() const { return progress; }

    Zemble::Ref<Zemble::Texture> dissolveTexture;
    Zemble::Vector3 boxMin{1.0f, 1.0f, 1.0f};
    Zemble::Vector3 boxMax{1.0f, 1.0f, 1.0f};

private:
    bool CanPlay() const;
    void TickTimed();
    void TickStepped();

    bool isPlaying = false;
    bool isTimed = false;
    bool isReverse = false;
    float duration = 1.0f;
    float progress = 0.0f;
    ActorRender* actorRender;
};
