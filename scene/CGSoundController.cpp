/*
 * Chooses the recorded variant once, in Awake, from a shared index that must be set before then.
 */
#include "scene/CGSoundController.h"

#include "boot/events/EventDispatcher.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::CGSoundController, ZEMBLE_FIELD(audioMultiSource), ZEMBLE_FIELD(audioIndex))

namespace Takrel {

void CGSoundController::Awake() {
    int32_t index = EventDispatcher::multiAudioIndex;
    if (index < 0) return;
    audioIndex = index;
    for (auto& entry : audioMultiSource) {
        // An entry with too few clips keeps the clip its source already has.
        if (static_cast<size_t>(index) >= entry.audioClips.size()) continue;
        auto& clip = entry.audioClips[static_cast<size_t>(index)];
        if (clip && entry.audioSource) entry.audioSource->SetClip(clip.get());
    }
}

} // namespace Takrel
