#pragma once
// One playing sound event, as made by AudioItem::Play and driven by AudioManager: started once,
// updated once per frame while it plays, finished once when it no longer plays.
#include <memory>
#include <string>

#include "framework/core/IAudioPlayer.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class IAudioController : public IAudioPlayer {
public:
    // Seconds left of the current clip.
    virtual float LeftTime() const = 0;
    virtual void SetPosition(const Zemble::Vector3& position) = 0;
    // The transform to follow from the next Update on (null: stop following).
    virtual void SetTransform(Zemble::Transform* transform) = 0;
    virtual void Play() = 0;
    virtual void Update() = 0;
    // Gives the source back to its pool and the play back to its item's (and group's) count.
    virtual void FinshAudio() = 0;
    virtual std::string ToString() const = 0;
};

using AudioControllerPtr = std::shared_ptr<IAudioController>;

} // namespace Takrel
