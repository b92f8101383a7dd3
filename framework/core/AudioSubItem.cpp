/*
 * Draws a sub-item's randomised playback values and converts the sub-item to and from JSON. The
 * table kFloats pairs each JSON name with a member pointer and drives both Write and Read, so a
 * float field added there is stored and loaded alike. The clip and the mixer group go through the
 * context as object references instead.
 */
#include "framework/core/AudioSubItem.h"

#include "platform/engine/math/Random.h"

namespace Takrel {

namespace {
// The spread is a half-width: base 0.8 with spread 0.1 gives 0.7 to 0.9. The sum is not clamped,
// and a spread of 0 gives the base itself.
float Spread(float base, float spread) { return base + Zemble::Random::Range(-1.0f, 1.0f) * spread; }
} // namespace

float AudioSubItem::GetVolume() const { return Spread(volume, randomVolume); }
float AudioSubItem::GetPitch() const { return Spread(pitch, randomPitch); }
float AudioSubItem::GetDelay() const { return Spread(delay, randomDelay); }
float AudioSubItem::GetStartAt() const { return Spread(startAt, randomStartAt); }

} // namespace Takrel

namespace {

// The float fields in their authored order.
constexpr std::pair<const char*, float Takrel::AudioSubItem::*> kFloats[] = {
    {"weight", &Takrel::AudioSubItem::weight},
    {"volume", &Takrel::AudioSubItem::volume},
    {"randomVolume", &Takrel::AudioSubItem::randomVolume},
    {"pitch", &Takrel::AudioSubItem::pitch},
    {"randomPitch", &Takrel::AudioSubItem::randomPitch},
    {"delay", &Takrel::AudioSubItem::delay},
    {"randomDelay", &Takrel::AudioSubItem::randomDelay},
    {"startAt", &Takrel::AudioSubItem::startAt},
    {"randomStartAt", &Takrel::AudioSubItem::randomStartAt},
    {"fadeInTime", &Takrel::AudioSubItem::fadeInTime},
    {"fadeOutTime", &Takrel::AudioSubItem::fadeOutTime},
};

} // namespace

nlohmann::json Zemble::FieldCodec<Takrel::AudioSubItem>::Write(const Takrel::AudioSubItem& value, const SerializeContext& context) {
    nlohmann::json out = nlohmann::json::object();
    out["audioClip"] = context.WriteObject(value.audioClip.get());
    out["outputAudioMixerGroup"] = context.WriteObject(value.outputAudioMixerGroup.get());
    for (const auto& [name, member] : kFloats) out[name] = value.*member;
    return out;
}

void Zemble::FieldCodec<Takrel::AudioSubItem>::Read(const nlohmann::json& json, Takrel::AudioSubItem& value,
                                                   const SerializeContext& context) {
    // Filled apart from the target and assigned at the end, so a throw on the way leaves value
    // unchanged.
    Takrel::AudioSubItem out;
    // Uses the library's own type error, the kind get<float>() throws below for a value that is
    // not a number, so a caller can catch both alike.
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "an audio sub-item must be an object", &json);
    // A reference to an object of another type becomes null through the dynamic_cast and raises no
    // error.
    if (json.contains("audioClip"))
        out.audioClip = Ref<AudioClip>(dynamic_cast<AudioClip*>(context.ReadObject(json["audioClip"])));
    if (json.contains("outputAudioMixerGroup"))
        out.outputAudioMixerGroup =
            Ref<AudioMixerGroup>(dynamic_cast<AudioMixerGroup*>(context.ReadObject(json["outputAudioMixerGroup"])));
    for (const auto& [name, member] : kFloats)
        if (json.contains(name)) out.*member = json[name].get<float>();
    value = out;
}
