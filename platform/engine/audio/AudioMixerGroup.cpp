/*
 * Makes mixer groups through Object::Create and names them before returning them.
 */
#include "platform/engine/audio/AudioMixerGroup.h"

namespace Zemble {

AudioMixerGroup* AudioMixerGroup::Create(std::string name) {
    auto* group = Object::Create<AudioMixerGroup>();
    group->SetName(std::move(name));
    return group;
}

} // namespace Zemble
