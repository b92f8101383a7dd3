#pragma once
// A shared limit over several audio items: a minimum interval between plays, a maximum of
// simultaneous plays, and what happens when a play finds the group full. A data asset
// ("AudioGroup"); its counters live on the loaded asset, so every play of any item of the group
// counts against the same limits. Times are real seconds since start-up.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "framework/core/IAudioController.h"
#include "platform/engine/assets/ScriptableObject.h"

namespace Takrel {

enum class EliminationMode : std::int32_t {
    SkipCurrent = 0,     // a new play is refused while the group is not playable
    StopByLeftTime = 1,  // a new play stops the playing sound with the least time left
};

class AudioGroup : public Zemble::ScriptableObject {
public:
    static constexpr const char* kDataType = "AudioGroup";
    // A new group with the authored defaults (registered data type, named `name`).
    static AudioGroup* New(std::string name = {});
    static const Zemble::ScriptableObject::DataType& DataType();

    EliminationMode eliminationMode = EliminationMode::SkipCurrent;
    float interval = 0.0f;
    std::int32_t maxCount = 0;  // below 1: no limit

    bool IsPlayable() const;
    // True when playable; in StopByLeftTime also when a playing sound could be stopped to make
    // room (it is stopped here).
    bool CheckPlayableAndTryToEliminate();
    void AddPlaying(const AudioControllerPtr& controller);
    void StopPlaying(const IAudioController* controller);

    std::int32_t PlayingCount() const { return playingCount_; }
    float LastTime() const { return lastTime_; }
    // The controllers kept in StopByLeftTime, in the order they joined.
    const std::vector<AudioControllerPtr>& Playing() const { return playing_; }

private:
    std::vector<AudioControllerPtr> playing_;
    // No accepted play yet counts as long ago, so the first play is never refused by the interval.
    float lastTime_ = -std::numeric_limits<float>::infinity();
    std::int32_t playingCount_ = 0;
};

} // namespace Takrel
