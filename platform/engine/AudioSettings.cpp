/*
 * Stores the audio configuration and counts resets; Reset always returns true and does not raise
 * OnAudioConfigurationChanged.
 */
#include "platform/engine/AudioSettings.h"

namespace Zemble {

Event<bool> AudioSettings::OnAudioConfigurationChanged;

bool AudioSettings::Reset(const AudioConfiguration& config) {
    config_ = config;
    ++resetCount_;
    return true;
}

void AudioSettings::ResetForTests() {
    config_ = AudioConfiguration();
    resetCount_ = 0;
}

} // namespace Zemble
