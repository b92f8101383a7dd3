/*
 * Decides whether an audio item may play, picks the sub-item and configures the source that sounds
 * it. Play checks the item's own interval and count limits, then its group, and only then has
 * MakeController build a controller for the play mode. That controller calls SetupAudioSource for
 * its sub-item and, once finished, ReducePlayingCount. The counters sit on the item itself, so an
 * accepted play has to be given back exactly once, or it keeps using up maxCount.
 */
#include "framework/core/AudioItem.h"

#include <limits>

#include "framework/core/ArrayExtensions.h"
#include "framework/core/AudioDummyController.h"
#include "framework/core/AudioSequenceController.h"
#include "framework/core/AudioSingleController.h"
#include "framework/core/AudioSourcePool.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

namespace {
// Adding a finite interval to minus infinity leaves minus infinity, so the interval check in Play
// passes on the first play after a Reset.
constexpr float kNever = -std::numeric_limits<float>::infinity();
}

const Zemble::ScriptableObject::DataType& AudioItem::DataType() {
    AudioGroup::DataType();
    using SO = Zemble::ScriptableObject;
    // The function-local static registers the type once, on the first call. The field list holds
    // the authored values; the counters and the shuffled copy are run-time state and stay out of
    // it.
    static const SO::DataType& type = SO::RegisterType<AudioItem>(
        kDataType, {SO::MakeField("playMode", &AudioItem::playMode), SO::MakeField("subItems", &AudioItem::subItems),
                    SO::MakeField("outputAudioMixerGroup", &AudioItem::outputAudioMixerGroup),
                    SO::MakeField("volume", &AudioItem::volume), SO::MakeField("delay", &AudioItem::delay),
                    SO::MakeField("spatialBlend", &AudioItem::spatialBlend), SO::MakeField("interval", &AudioItem::interval),
                    SO::MakeField("maxCount", &AudioItem::maxCount), SO::MakeField("audioGroup", &AudioItem::audioGroup)});
    return type;
}

namespace {
// Forces the registration during static initialisation, so it doesn't depend on some code calling
// New first.
[[maybe_unused]] const bool kRegistered = (AudioItem::DataType(), true);
}

AudioItem* AudioItem::New(std::string name) {
    // CreateInstance finds the type by its name, so it has to be registered by now. Static
    // initialisers of other files may run before kRegistered is set, hence the explicit call.
    DataType();
    auto* item = static_cast<AudioItem*>(Zemble::ScriptableObject::CreateInstance(kDataType));
    item->SetName(std::move(name));
    return item;
}

AudioControllerPtr AudioItem::Play(const std::shared_ptr<AudioSourcePool>& pool) {
    const AudioControllerPtr& dummy = AudioDummyController::Default();
    if (subItems.empty()) return dummy;
    float now = Zemble::Time::realtimeSinceStartup();
    // With an interval of 0.5 and the last accepted play at 10.0, a play at 10.3 is refused and
    // one at 10.5 goes through.
    if (now < lastTime_ + interval) return dummy;
    if (maxCount >= 1 && playingCount_ >= maxCount) return dummy;
    AudioGroup* group = audioGroup.get();
    // Asked after the item's own limits, so a play the item refuses never reaches the group.
    if (group && !group->CheckPlayableAndTryToEliminate()) return dummy;
    ++playingCount_;
    lastTime_ = now;
    AudioControllerPtr controller = MakeController(pool);
    // Compares pointers: the default dummy is one shared object, so equality means that
    // MakeController had nothing to play.
    if (controller == dummy) {
        // Nothing plays, so nothing would ever finish this play and give its count back: an
        // item with a play limit would go silent for good.
        --playingCount_;
        return controller;
    }
    // Paired with the group's StopPlaying in ReducePlayingCount; a dummy has returned above and is
    // never added.
    if (group) group->AddPlaying(controller);
    return controller;
}

AudioControllerPtr AudioItem::MakeController(const std::shared_ptr<AudioSourcePool>& pool) {
    int count = static_cast<int>(subItems.size());
    switch (playMode) {
    case AudioPlayMode::SequencePick: {
        // Wrapping before the read rather than after the increment also covers a sub-item list
        // that has become shorter since the last play. Three sub-items give 0, 1, 2, 0.
        if (index_ >= count) index_ = 0;
        const AudioSubItem& subItem = subItems[static_cast<size_t>(index_)];
        ++index_;
        return std::make_shared<AudioSingleController>(pool, this, subItem, false);
    }
    case AudioPlayMode::ShufflePick: {
        // The shuffled copy keeps the authored order in subItems untouched. It is rebuilt when the
        // number of sub-items differs, which also keeps index_ within the copy.
        if (!hasSequence_ || sequence_.size() != subItems.size()) {
            sequence_ = subItems;
            hasSequence_ = true;
            index_ = 0;
            ArrayExtensions::Shuffle(sequence_);
        }
        // A round is used up before the next shuffle: with three sub-items the fourth play
        // reshuffles.
        if (index_ >= count) {
            index_ = 0;
            ArrayExtensions::Shuffle(sequence_);
        }
        const AudioSubItem& subItem = sequence_[static_cast<size_t>(index_)];
        ++index_;
        return std::make_shared<AudioSingleController>(pool, this, subItem, false);
    }
    case AudioPlayMode::RandomPick: {
        float sum = 0.0f;
        for (const auto& s : subItems) sum += s.weight;
        // Without weights r would be 0 and the loop below would always take the first sub-item, so
        // all get an equal chance here instead.
        if (sum == 0.0f) {
            const AudioSubItem& subItem = subItems[static_cast<size_t>(Zemble::Random::Range(0, count))];
            return std::make_shared<AudioSingleController>(pool, this, subItem, false);
        }
        // Walks the weights until r is used up. With weights 1 and 3 the sum is 4: r = 0.5 drops
        // to -0.5 at the first sub-item and picks it, while r = 2.5 goes to 1.5, then -1.5, and
        // picks the second.
        float r = Zemble::Random::Range(0.0f, sum);
        for (const auto& s : subItems) {
            r -= s.weight;
            if (r <= 0.0f) return std::make_shared<AudioSingleController>(pool, this, s, false);
        }
        return AudioDummyController::Default();
    }
    case AudioPlayMode::SequenceLoop: {
        // A lone sub-item can loop on the source itself, so no controller has to restart it.
        if (count == 1) return std::make_shared<AudioSingleController>(pool, this, subItems.front(), true);
        Zemble::AudioSource* source = pool ? pool->Allocate(name()) : nullptr;
        // A pooled source may still loop from an earlier play. A looping clip wouldn't end by
        // itself, and the sequence controller moves on when the source falls silent.
        if (source) source->SetLoop(false);
        return std::make_shared<AudioSequenceController>(this, pool, source, subItems);
    }
    default:
        // ShuffleLoop has no playback of its own.
        return AudioDummyController::Default();
    }
}

void AudioItem::SetupAudioSource(Zemble::AudioSource* source, const AudioSubItem& subItem) const {
    if (!source) return;
    Zemble::Transform* t = source->transform();
    // Pooled sources keep the transform of their last use, so it is reset here. The loop flag is
    // not touched; whoever takes the source sets it.
    t->SetPosition(Zemble::Vector3::zero);
    t->SetRotation(Zemble::Quaternion::identity);
    t->SetLocalScale(Zemble::Vector3::one);
    source->SetClip(subItem.Clip());
    source->SetOutputAudioMixerGroup(subItem.MixerGroup() ? subItem.MixerGroup() : outputAudioMixerGroup.get());
    // An item volume of 0.5 and a sub-item volume of 0.8 give 0.4. AudioItemPlayer::Play later
    // reads this value back as the full level for its fades.
    source->SetVolume(volume * subItem.GetVolume());
    source->SetPitch(subItem.GetPitch());
    source->SetTime(subItem.GetStartAt());
    source->SetSpatialBlend(spatialBlend);
}

void AudioItem::ReducePlayingCount(const IAudioController* controller) {
    // Never below zero (a Reset while sounds play), or the limit would let extra plays through.
    if (playingCount_ > 0) --playingCount_;
    // Told even when the count is already 0, because a Reset of the item doesn't take its
    // controllers out of the group.
    if (AudioGroup* group = audioGroup.get()) group->StopPlaying(controller);
}

bool AudioItem::IsValid() const {
    for (const auto& s : subItems)
        if (!s.Clip()) return false;
    return true;
}

void AudioItem::Reset() {
    // The shuffled copy is kept, so a ShufflePick item starts again at the front of the same
    // order.
    index_ = 0;
    lastTime_ = kNever;
    playingCount_ = 0;
}

} // namespace Takrel
