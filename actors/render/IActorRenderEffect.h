#pragma once
// A timed render effect of an actor: made on the first request for its kind, ticked once per
// frame by its actor and stopped on request. It lives as long as its actor.
#include "actors/render/ActoRenderEffectType.h"

class IActorRenderEffect {
public:
    virtual ~IActorRenderEffect() = default;
    virtual ActoRenderEffectType GetEffectType() const = 0;
    virtual void StopEffect() = 0;
    virtual void TickEffect() = 0;
};
