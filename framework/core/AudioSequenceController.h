#pragma once
// All sub-items of an item one after another on one source, from the first again after the
// last, until stopped; then it ends when the current sub-item's fade-out (if any) is over. Each
// sub-item fades out so that its fade ends with its clip.
#include <memory>
#include <vector>

#include "framework/core/AudioGroup.h"
#include "framework/core/AudioItemPlayer.h"
#include "framework/core/AudioSubItem.h"
#include "framework/core/IAudioController.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class AudioItem;
class AudioSourcePool;

class AudioSequenceController : public IAudioController, public std::enable_shared_from_this<AudioSequenceController> {
public:
    AudioSequenceController(AudioItem* item, std::shared_ptr<AudioSourcePool> pool, Zemble::AudioSource* source,
                            std::vector<AudioSubItem> subItems);

    // True until stopped; then the player's state.
    bool IsPlaying() const override { return !stopped_ || player_.IsPlaying(); }
    std::shared_ptr<Zemble::CustomYieldInstruction> WaitFinish() override;
    void Stop() override;
    float LeftTime() const override { return stopped_ ? 0.0f : player_.TotalTime() - player_.PlayTime(); }
    void SetPosition(const Zemble::Vector3& position) override;
    void SetTransform(Zemble::Transform* transform) override { trans3D_ = transform; }
    void Play() override;
    void Update() override;
    void FinshAudio() override;
    std::string ToString() const override;

    int PlayIndex() const { return playIndex_; }
    Zemble::AudioSource* Source() const { return source_.get(); }
    const AudioItemPlayer& Player() const { return player_; }

private:
    void PlayCurrent();

    Zemble::Ref<AudioItem> item_;
    // The item's group, kept for the finish should the item be unloaded while its sound plays.
    Zemble::Ref<AudioGroup> group_;
    std::shared_ptr<AudioSourcePool> pool_;
    Zemble::Ref<Zemble::AudioSource> source_;
    AudioItemPlayer player_;
    std::vector<AudioSubItem> subItems_;
    bool stopped_ = false;
    int playIndex_ = 0;
    Zemble::Ref<Zemble::Transform> trans3D_;
    std::string name_;
    bool finished_ = false;
};

} // namespace Takrel
