#pragma once
// One candidate sound of an audio item: a clip with its own mixer group, weight, volume, pitch,
// delay, start offset and fades. The Get* draws add r * spread to the base value, with r drawn
// anew on every call, uniformly from [-1, 1] (the engine's random source).
#include <nlohmann/json.hpp>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioMixerGroup.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

struct AudioSubItem {
    Zemble::Ref<Zemble::AudioClip> audioClip;
    Zemble::Ref<Zemble::AudioMixerGroup> outputAudioMixerGroup;
    float weight = 0.0f;
    float volume = 1.0f;
    float randomVolume = 0.0f;
    float pitch = 1.0f;
    float randomPitch = 0.0f;
    float delay = 0.0f;
    float randomDelay = 0.0f;
    float startAt = 0.0f;
    float randomStartAt = 0.0f;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;

    Zemble::AudioClip* Clip() const { return audioClip.get(); }
    Zemble::AudioMixerGroup* MixerGroup() const { return outputAudioMixerGroup.get(); }
    float Weight() const { return weight; }
    float GetVolume() const;
    float GetPitch() const;
    float GetDelay() const;
    float GetStartAt() const;
    float GetFadeInTime() const { return fadeInTime; }
    float GetFadeOutTime() const { return fadeOutTime; }
    // Back to the values of a fresh sub-item.
    void Reset() { *this = AudioSubItem(); }
};

} // namespace Takrel

// Sub-items are stored in data assets as objects of their field names; a missing field keeps
// its fresh value, clips and mixer groups are asset references.
template <>
struct Zemble::FieldCodec<Takrel::AudioSubItem> {
    static nlohmann::json Write(const Takrel::AudioSubItem& value, const SerializeContext& context);
    static void Read(const nlohmann::json& json, Takrel::AudioSubItem& value, const SerializeContext& context);
    static void Copy(const Takrel::AudioSubItem& from, Takrel::AudioSubItem& to, const CloneContext&) { to = from; }
};
