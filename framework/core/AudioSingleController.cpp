/*
 * Sounds one chosen sub-item on one pooled source, once or looping. The constructor takes and
 * configures the source, Update follows the target transform and runs the fades, and FinshAudio
 * gives back the play and the source. It also holds FollowTransform, which the sequence controller
 * shares.
 */
#include "framework/core/AudioSingleController.h"

#include "framework/core/AudioItem.h"
#include "framework/core/AudioSourcePool.h"
#include "framework/core/AudioWaitFinish.h"

namespace Takrel {

void FollowTransform(Zemble::AudioSource* source, Zemble::Transform* target) {
    // Without a target the source stays where it was last placed, which also covers a sound that
    // was never told to follow anything.
    if (!source || !target) return;
    Zemble::Transform* t = source->transform();
    t->SetPosition(target->position());
    t->SetRotation(target->rotation());
    t->SetLocalScale(target->localScale());
}

namespace {
Zemble::AudioSource* TakeSource(const std::shared_ptr<AudioSourcePool>& pool, AudioItem* item) {
    return pool ? pool->Allocate(item ? item->name() : std::string()) : nullptr;
}
} // namespace

AudioSingleController::AudioSingleController(std::shared_ptr<AudioSourcePool> pool, AudioItem* item, const AudioSubItem& subItem,
                                             bool loop)
    : item_(item), group_(item ? item->audioGroup.get() : nullptr), pool_(std::move(pool)), source_(TakeSource(pool_, item)),
      player_(nullptr, 0.0f, 0.0f, 0.0f), name_(item ? item->name() : std::string()) {
    Zemble::AudioSource* source = source_.get();
    if (item && source) item->SetupAudioSource(source, subItem);
    // Set for both values, since SetupAudioSource leaves the flag alone and a pooled source may
    // still loop from its last use.
    if (source) source->SetLoop(loop);
    float delay = (item ? item->delay : 0.0f) + subItem.GetDelay();
    // Replaces the empty player from the initialiser list now that the source and the combined
    // delay are known.
    player_ = AudioItemPlayer(source, delay, subItem.GetFadeInTime(), subItem.GetFadeOutTime());
}

std::shared_ptr<Zemble::CustomYieldInstruction> AudioSingleController::WaitFinish() {
    // The waiter gets a weak reference, so waiting for a sound doesn't keep its controller alive.
    return std::make_shared<AudioWaitFinish>(weak_from_this());
}

void AudioSingleController::SetPosition(const Zemble::Vector3& position) {
    if (Zemble::AudioSource* source = source_.get()) source->transform()->SetPosition(position);
}

void AudioSingleController::Update() {
    FollowTransform(source_.get(), trans3D_.get());
    // Begins no fade-out itself; it only advances the fades the player is already running.
    player_.Update();
}

void AudioSingleController::FinshAudio() {
    // Finished once: a second call would give the play back twice and break the item's limit.
    if (finished_) return;
    finished_ = true;
    // The item passes the finish on to its group; the group is called directly only when the item
    // is gone.
    if (AudioItem* item = item_.get()) item->ReducePlayingCount(this);
    else if (AudioGroup* group = group_.get()) group->StopPlaying(this);  // or the group stays full
    if (pool_) pool_->Free(source_.get());
}

std::string AudioSingleController::ToString() const {
    AudioItem* item = item_.get();
    // Falls back to the name copied at construction once the item has been unloaded.
    return item ? item->name() : name_;
}

} // namespace Takrel
