#pragma once
// The wait object of IAudioPlayer::WaitFinish: ends once the player no longer plays. Holds the
// player weakly: a player that is gone counts as finished.
#include <memory>

#include "framework/core/IAudioPlayer.h"

namespace Takrel {

class AudioWaitFinish : public Zemble::CustomYieldInstruction {
public:
    explicit AudioWaitFinish(std::weak_ptr<const IAudioPlayer> player) : player_(std::move(player)) {}
    bool keepWaiting() override {
        auto player = player_.lock();
        return player && player->IsPlaying();
    }

private:
    std::weak_ptr<const IAudioPlayer> player_;
};

} // namespace Takrel
