#pragma once
// One cut-scene sound with a clip per recorded variant, and the source that plays it.
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"

namespace Takrel {

struct AudioMultiSource {
    std::vector<Zemble::Ref<Zemble::AudioClip>> audioClips;
    Zemble::Ref<Zemble::AudioSource> audioSource;
};

} // namespace Takrel
