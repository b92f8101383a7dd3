#pragma once
// One cut-scene sound with a clip per recorded variant, and the source that plays it.
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace Takrel {

struct AudioMultiSource {
    std::vector<Zemble::Ref<Zemble::AudioClip>> audioClips;
    Zemble::Ref<Zemble::AudioSource> audioSource;
};
ZEMBLE_RECORD(AudioMultiSource, ZEMBLE_MEMBER(audioClips), ZEMBLE_MEMBER(audioSource))

} // namespace Takrel
