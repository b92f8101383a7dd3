#pragma once
// The audio output configuration and its change notification. There is no sound device here:
// the configuration is a record that Reset takes over, and a test (or a device stand-in)
// announces a change with NotifyConfigurationChanged.
#include "platform/engine/Event.h"

namespace Zemble {

struct AudioConfiguration {
    int speakerMode = 2;       // stereo
    int dspBufferSize = 1024;
    int sampleRate = 48000;
    int numRealVoices = 32;
    int numVirtualVoices = 512;
};

class AudioSettings {
public:
    static AudioConfiguration GetConfiguration() { return config_; }
    // Restarts the audio system with the configuration; counted for diagnostics.
    static bool Reset(const AudioConfiguration& config);
    static int ResetCount() { return resetCount_; }

    // Raised on the main thread with whether the output device changed.
    static Event<bool> OnAudioConfigurationChanged;
    static void NotifyConfigurationChanged(bool deviceWasChanged) { OnAudioConfigurationChanged.Invoke(deviceWasChanged); }

    static void ResetForTests();

private:
    static inline AudioConfiguration config_;
    static inline int resetCount_ = 0;
};

} // namespace Zemble
