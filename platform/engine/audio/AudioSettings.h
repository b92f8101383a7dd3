#pragma once
// The audio system's configuration and its change notification. Reset applies a new
// configuration and raises OnAudioConfigurationChanged(false); a change of output device (told
// to the engine by the platform, or by a test through NotifyDeviceChanged) raises it with true.
// Handlers run on the main thread, inside the call that caused them. An engine reset brings
// the default configuration back and drops the handlers.
#include "platform/engine/audio/AudioConfiguration.h"
#include "platform/engine/base/Event.h"

namespace Zemble {

class AudioSettings {
public:
    using AudioConfigurationChangeHandler = Event<bool>::Handler;

    static AudioConfiguration GetConfiguration();
    // False (configuration unchanged, nothing raised) when a value is out of range: a DSP
    // buffer size, sample rate or real-voice count below 1, or a virtual-voice count below the
    // real-voice count.
    static bool Reset(const AudioConfiguration& config);
    // The output sample rate of the current configuration.
    static int outputSampleRate() { return GetConfiguration().sampleRate; }
    // Subscribe and unsubscribe with Add / Remove (or += / -=).
    static Event<bool>& OnAudioConfigurationChanged();
    // The platform reports that the output device changed (the configuration stays).
    static void NotifyDeviceChanged();
    // How often Reset succeeded since the engine started (diagnostics and tests).
    static int ResetCount();
};

} // namespace Zemble
