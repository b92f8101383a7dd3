/*
 * Holds one process-wide audio configuration with its change event and its count of resets. The
 * public calls reach it through state(), which first restores the defaults and clears the handlers
 * if the engine generation has changed.
 */
#include "platform/engine/audio/AudioSettings.h"

#include "platform/engine/core/Engine.h"

namespace Zemble {

namespace {

struct AudioState {
    int generation = -1;
    AudioConfiguration config;
    Event<bool> changed;
    int resets = 0;
};

// Read through here so an engine reset is noticed lazily.
AudioState& state() {
    static AudioState s;
    if (s.generation != Engine::Generation()) {
        s.generation = Engine::Generation();
        s.config = AudioConfiguration();
        s.changed.Clear();
        s.resets = 0;
    }
    return s;
}

} // namespace

AudioConfiguration AudioSettings::GetConfiguration() { return state().config; }

bool AudioSettings::Reset(const AudioConfiguration& config) {
    if (config.dspBufferSize < 1 || config.sampleRate < 1 || config.numRealVoices < 1 ||
        config.numVirtualVoices < config.numRealVoices)
        return false;
    auto& s = state();
    s.config = config;
    ++s.resets;
    // Raised after the new values and the count are stored, so a handler that calls
    // GetConfiguration already sees the new configuration.
    s.changed.Invoke(false);
    return true;
}

Event<bool>& AudioSettings::OnAudioConfigurationChanged() { return state().changed; }

void AudioSettings::NotifyDeviceChanged() { state().changed.Invoke(true); }

int AudioSettings::ResetCount() { return state().resets; }

} // namespace Zemble
