#pragma once
// The listener: where the sounds are heard from (the position of its game object). At most one
// per game object. The master volume is the engine's listener-wide setting (1 at start and
// after an engine reset).
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace Zemble {

class AudioListener : public Behaviour {
    ZEMBLE_COMPONENT(AudioListener, Behaviour)
public:
    // Clamped to 0..1.
    static float volume();
    static void SetVolume(float value);
};

} // namespace Zemble
