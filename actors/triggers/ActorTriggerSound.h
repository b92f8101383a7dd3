#pragma once
// Sound trigger: plays an audio item at the actor. Actors other than the main role play at
// most two trigger sounds at once (counted from the start of playing to its end).
#include <memory>

#include "actors/triggers/ActorTriggerBase.h"
#include "framework/assets/AssetID.h"

namespace Takrel {

class IAudioPlayer;
class Logger;

class ActorTriggerSound : public ActorTriggerBase {
public:
    // Serialised.
    AssetID audioAsset = AssetID::Empty;

    const AssetID& AudioAsset() const { return audioAsset; }
    void SetAudioAsset(const AssetID& value) { audioAsset = value; }

    // Shared by every sound trigger of every actor.
    static int CurSoundCount() { return curSoundCount; }
    static void ResetSoundCount() { curSoundCount = 0; }
    static Logger& logger();

protected:
    void Fire(Zemble::Transform* source, Zemble::Transform* target, const Zemble::AnimatorStateInfo& info) override;

private:
    static Zemble::Coroutine CountWhilePlaying(std::shared_ptr<IAudioPlayer> player);
    static inline int curSoundCount = 0;
};

} // namespace Takrel
