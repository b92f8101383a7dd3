#pragma once
// An audio clip: interleaved float samples with their channel count and sample rate. Clips come
// from bundles (WAV or Ogg Vorbis files, decoded with libsndfile) or are made in code with
// Create and filled with SetData. Playback is simulated by AudioSource; nothing is sent to a
// sound device.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"

namespace Zemble {

class AudioClip : public Object {
public:
    static constexpr const char* kAssetType = "AudioClip";
    std::string TypeName() const override { return kAssetType; }

    // What a decoder learns from a file's header.
    struct Info {
        int samples = 0;    // sample frames per channel
        int channels = 0;
        int frequency = 0;  // frames per second
    };

    // A silent clip of `lengthSamples` frames. Throws ArgumentException for a length, channel
    // count or frequency below 1.
    static AudioClip* Create(std::string name, int lengthSamples, int channels, int frequency);
    // Decodes a whole WAV or Ogg Vorbis file; null with the reason in `error` when the bytes are
    // not a readable sound.
    static AudioClip* Decode(std::string name, std::span<const uint8_t> bytes, std::string& error);
    // Reads only the header; false with the reason when the bytes are not a readable sound.
    static bool Probe(std::span<const uint8_t> bytes, Info& info, std::string& error);

    int samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Seconds: samples / frequency.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }

    // Copies interleaved samples starting at frame `offsetSamples` (wrapping round the clip's
    // end, as the engine does). False when the offset is outside the clip.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // Overwrites interleaved samples from frame `offsetSamples` on (wrapping). False when the
    // offset is outside the clip.
    bool SetData(std::span<const float> data, int offsetSamples);
    const std::vector<float>& data() const { return data_; }

protected:
    std::unique_ptr<Object> CloneObject() const override;

private:
    int samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    std::vector<float> data_;
};

} // namespace Zemble
