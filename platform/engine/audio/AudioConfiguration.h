#pragma once
// The audio output's settings, as read by AudioSettings::GetConfiguration and handed to
// AudioSettings::Reset.
namespace Zemble {

// The engine's speaker-mode numbers.
// MatrixSurround: stereo output that carries surround channels matrixed into its two.
enum class AudioSpeakerMode { Mono = 1, Stereo = 2, Quad = 3, Surround = 4, Mode5point1 = 5, Mode7point1 = 6, MatrixSurround = 7 };

struct AudioConfiguration {
    AudioSpeakerMode speakerMode = AudioSpeakerMode::Stereo;
    int dspBufferSize = 1024;  // samples per mixing block
    int sampleRate = 48000;
    int numRealVoices = 32;
    int numVirtualVoices = 512;
    friend bool operator==(const AudioConfiguration&, const AudioConfiguration&) = default;
};

} // namespace Zemble
