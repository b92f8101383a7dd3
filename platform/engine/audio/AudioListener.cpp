/*
 * Keeps one master volume for the whole process and puts it back to 1 on the first access after
 * the engine generation changes.
 */
#include "platform/engine/audio/AudioListener.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Zemble::AudioListener, ::Zemble::ComponentOptions().DisallowMultiple())

namespace Zemble {

namespace {
struct ListenerState {
    int generation = -1;
    float volume = 1.0f;
};
ListenerState& state() {
    static ListenerState s;
    // Checked on each access, so reads and writes both start from the fresh state.
    if (s.generation != Engine::Generation()) s = ListenerState{Engine::Generation(), 1.0f};
    return s;
}
} // namespace

float AudioListener::volume() { return state().volume; }
void AudioListener::SetVolume(float value) { state().volume = std::clamp(value, 0.0f, 1.0f); }

} // namespace Zemble
