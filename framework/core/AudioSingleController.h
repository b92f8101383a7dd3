#pragma once
// One sub-item on one pooled audio source, once or looping. Ends when its source stops: at the
// clip's end, after Stop (at once or after the fade-out), or never for a loop that is not
// stopped.
#include <memory>

#include "framework/core/AudioGroup.h"
#include "framework/core/AudioItemPlayer.h"
#include "framework/core/AudioSubItem.h"
#include "framework/core/IAudioController.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class AudioItem;
class AudioSourcePool;

class AudioSingleController : public IAudioController, public std::enable_shared_from_this<AudioSingleController> {
public:
    // Takes a source named after the item from the pool, sets it up for the sub-item, sets its
    // looping and makes the player (delay: the item's plus the sub-item's; the sub-item's fades).
    AudioSingleController(std::shared_ptr<AudioSourcePool> pool, AudioItem* item, const AudioSubItem& subItem, bool loop);

    bool IsPlaying() const override { return player_.IsPlaying(); }
    std::shared_ptr<Zemble::CustomYieldInstruction> WaitFinish() override;
    void Stop() override { player_.Stop(); }
    float LeftTime() const override { return player_.TotalTime() - player_.PlayTime(); }
    void SetPosition(const Zemble::Vector3& position) override;
    void SetTransform(Zemble::Transform* transform) override { trans3D_ = transform; }
    void Play() override { player_.Play(); }
    void Update() override;
    // Once: the item's count back, the source back to the pool.
    void FinshAudio() override;
    std::string ToString() const override;

    Zemble::AudioSource* Source() const { return source_.get(); }
    const AudioItemPlayer& Player() const { return player_; }

private:
    Zemble::Ref<AudioItem> item_;
    // The item's group, kept for the finish should the item be unloaded while its sound plays.
    Zemble::Ref<AudioGroup> group_;
    std::shared_ptr<AudioSourcePool> pool_;
    Zemble::Ref<Zemble::AudioSource> source_;
    AudioItemPlayer player_;
    Zemble::Ref<Zemble::Transform> trans3D_;
    std::string name_;
    bool finished_ = false;
};

// Copies a followed transform's placement onto a source's transform (shared by the controllers).
void FollowTransform(Zemble::AudioSource* source, Zemble::Transform* target);

} // namespace Takrel
