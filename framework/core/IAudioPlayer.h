#pragma once
// What the caller of a play keeps: whether the sound still plays, a wait for its end, a stop.
#include <memory>

#include "platform/engine/core/Coroutine.h"

namespace Takrel {

class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;
    virtual bool IsPlaying() const = 0;
    // A wait object that ends once IsPlaying is false; may be null (a routine yielding null
    // goes on in the next frame).
    virtual std::shared_ptr<Zemble::CustomYieldInstruction> WaitFinish() = 0;
    virtual void Stop() = 0;
};

} // namespace Takrel
