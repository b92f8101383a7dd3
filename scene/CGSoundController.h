#pragma once
// Gives every cut-scene sound the recorded variant the player picked.
#include <cstdint>
#include <vector>

#include "platform/engine/core/ScriptBehaviour.h"
#include "scene/AudioMultiSource.h"

namespace Takrel {

class CGSoundController : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CGSoundController, Zemble::ScriptBehaviour)
public:
    std::vector<AudioMultiSource> audioMultiSource;
    int32_t audioIndex = 0;

protected:
    void Awake() override;
};

} // namespace Takrel
