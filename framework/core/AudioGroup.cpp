/*
 * Decides whether another sound of the group may start and keeps the counts behind that decision.
 * A caller asks CheckPlayableAndTryToEliminate, reports an accepted play with AddPlaying and gives
 * it back with StopPlaying; without that last call the count stays up and the group fills.
 */
#include "framework/core/AudioGroup.h"

#include <algorithm>
#include <limits>

#include "platform/engine/core/Time.h"

namespace Takrel {

const Zemble::ScriptableObject::DataType& AudioGroup::DataType() {
    static const Zemble::ScriptableObject::DataType& type = Zemble::ScriptableObject::RegisterType<AudioGroup>(
        kDataType, {Zemble::ScriptableObject::MakeField("eliminationMode", &AudioGroup::eliminationMode),
                    Zemble::ScriptableObject::MakeField("interval", &AudioGroup::interval),
                    Zemble::ScriptableObject::MakeField("maxCount", &AudioGroup::maxCount)});
    return type;
}

namespace {
// Forces the type's registration during static initialisation, before any call to New.
[[maybe_unused]] const bool kRegistered = (AudioGroup::DataType(), true);
}

AudioGroup* AudioGroup::New(std::string name) {
    DataType();
    auto* group = static_cast<AudioGroup*>(Zemble::ScriptableObject::CreateInstance(kDataType));
    group->SetName(std::move(name));
    return group;
}

// With interval 0.5 and the last play at 10.0, plays are refused until 10.5. With maxCount 3, a
// play is accepted while two are counted and refused at three.
bool AudioGroup::IsPlayable() const {
    if (Zemble::Time::realtimeSinceStartup() < lastTime_ + interval) return false;
    return maxCount < 1 || playingCount_ < maxCount;
}

bool AudioGroup::CheckPlayableAndTryToEliminate() {
    if (IsPlayable()) return true;
    if (eliminationMode == EliminationMode::SkipCurrent) return false;
    if (playing_.empty()) return false;
    float least = std::numeric_limits<float>::max();
    AudioControllerPtr chosen;
    for (const auto& controller : playing_) {
        if (!controller->IsPlaying()) continue;
        float left = controller->LeftTime();
        // Negative times are passed over: among 4.0, -1.0 and 1.5 the choice is 1.5. On a tie the
        // controller that joined earlier stays chosen.
        if (left >= 0.0f && left < least) {
            least = left;
            chosen = controller;
        }
    }
    if (!chosen) return false;
    // Stopped only after the loop, and through an owning pointer, so the controller outlives its
    // removal from playing_ if stopping leads to StopPlaying.
    chosen->Stop();
    return true;
}

void AudioGroup::AddPlaying(const AudioControllerPtr& controller) {
    ++playingCount_;
    lastTime_ = Zemble::Time::realtimeSinceStartup();
    // The list is filled only in the mode that needs candidates to stop. A controller is listed
    // once, though each of its plays raises the count.
    if (eliminationMode == EliminationMode::StopByLeftTime &&
        std::find(playing_.begin(), playing_.end(), controller) == playing_.end())
        playing_.push_back(controller);
}

void AudioGroup::StopPlaying(const IAudioController* controller) {
    // A play is given back once; never below zero, or the limit would let extra plays through.
    if (playingCount_ > 0) --playingCount_;
    std::erase_if(playing_, [controller](const AudioControllerPtr& c) { return c.get() == controller; });
}

} // namespace Takrel
