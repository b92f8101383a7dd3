#pragma once
// An audio item: one sound event as an authored data asset ("AudioItem"): the candidate
// sub-items, how one is picked on each play, shared volume, delay, spatial blend and mixer
// group, and two limits (a minimum real-time interval between accepted plays and a maximum of
// simultaneous plays), optionally shared further through an AudioGroup. The counters live on
// the loaded asset, so every play of the item, from any caller, counts against the same limits.
//
//   auto controller = item->Play(pool);   // the dummy controller when the play is refused
//   controller->Play();                    // (AudioManager does this and drives it)
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/AudioGroup.h"
#include "framework/core/AudioSubItem.h"
#include "framework/core/IAudioController.h"
#include "platform/engine/audio/AudioMixerGroup.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/assets/ScriptableObject.h"

namespace Takrel {

class AudioSourcePool;

enum class AudioPlayMode : std::int32_t {
    SequencePick = 0,
    ShufflePick = 1,
    RandomPick = 2,
    SequenceLoop = 3,
    ShuffleLoop = 4,
};

class AudioItem : public Zemble::ScriptableObject {
public:
    static constexpr const char* kDataType = "AudioItem";
    // A new item with the authored defaults (registered data type, named `name`).
    static AudioItem* New(std::string name = {});
    static const Zemble::ScriptableObject::DataType& DataType();

    // Authored.
    AudioPlayMode playMode = AudioPlayMode::SequencePick;
    std::vector<AudioSubItem> subItems;
    Zemble::Ref<Zemble::AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1.0f;
    float delay = 0.0f;
    float spatialBlend = 0.0f;
    float interval = 0.0f;
    std::int32_t maxCount = 0;  // below 1: no limit
    Zemble::Ref<AudioGroup> audioGroup;

    // Applies the limits, picks a sub-item and returns its controller (not yet playing), or the
    // shared dummy controller when nothing is to play.
    AudioControllerPtr Play(const std::shared_ptr<AudioSourcePool>& pool);
    // Prepares a source for one sub-item: world origin, clip, mixer group, volume, pitch, start
    // offset and spatial blend.
    void SetupAudioSource(Zemble::AudioSource* source, const AudioSubItem& subItem) const;
    // A controller's play has finished: gives it back to the item's and the group's count.
    void ReducePlayingCount(const IAudioController* controller);
    // True when every sub-item has a clip (also without sub-items).
    bool IsValid() const;
    // Clears the run-time counters: play index, last play time and playing count.
    void Reset();
    float Delay() const { return delay; }

    // Run-time state, for diagnostics and tests.
    std::int32_t PlayingCount() const { return playingCount_; }
    float LastTime() const { return lastTime_; }
    int Index() const { return index_; }
    const std::vector<AudioSubItem>& Sequence() const { return sequence_; }

private:
    AudioControllerPtr MakeController(const std::shared_ptr<AudioSourcePool>& pool);

    std::vector<AudioSubItem> sequence_;
    bool hasSequence_ = false;
    int index_ = 0;
    // No accepted play yet counts as long ago, so the first play is never refused by the interval.
    float lastTime_ = -std::numeric_limits<float>::infinity();
    std::int32_t playingCount_ = 0;
};

} // namespace Takrel
