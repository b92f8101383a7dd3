/*
 * Plays an item's sub-items in turn on a single source, wrapping round until stopped. PlayCurrent
 * loads one sub-item into the source and the player, and Update notices when it has ended and
 * moves on. Two kinds of stop must be kept apart: the player's Stop ends the current sub-item,
 * while the controller's Stop also sets stopped_ and so ends the sequence.
 */
#include "framework/core/AudioSequenceController.h"

#include "framework/core/AudioItem.h"
#include "framework/core/AudioSingleController.h"
#include "framework/core/AudioSourcePool.h"
#include "framework/core/AudioWaitFinish.h"

namespace Takrel {

AudioSequenceController::AudioSequenceController(AudioItem* item, std::shared_ptr<AudioSourcePool> pool,
                                                 Zemble::AudioSource* source, std::vector<AudioSubItem> subItems)
    : item_(item), group_(item ? item->audioGroup.get() : nullptr), pool_(std::move(pool)), source_(source),
      player_(source, 0.0f, 0.0f, 0.0f), subItems_(std::move(subItems)), name_(item ? item->name() : std::string()) {}

std::shared_ptr<Zemble::CustomYieldInstruction> AudioSequenceController::WaitFinish() {
    return std::make_shared<AudioWaitFinish>(weak_from_this());
}

void AudioSequenceController::Play() {
    stopped_ = false;
    playIndex_ = 0;
    PlayCurrent();
}

void AudioSequenceController::Stop() {
    stopped_ = true;
    player_.Stop();
}

void AudioSequenceController::SetPosition(const Zemble::Vector3& position) {
    if (Zemble::AudioSource* source = source_.get()) source->transform()->SetPosition(position);
}

void AudioSequenceController::PlayCurrent() {
    // Without sub-items there is nothing to start; the controller ends once stopped.
    if (subItems_.empty()) return;
    const AudioSubItem& subItem = subItems_[static_cast<size_t>(playIndex_)];
    AudioItem* item = item_.get();
    Zemble::AudioSource* source = source_.get();
    // Must come before player_.Play, which reads the source's volume as the level to fade to and
    // from.
    if (item && source) item->SetupAudioSource(source, subItem);
    // Set again for each sub-item because the player drops its source when it stops.
    player_.SetSource(source);
    // Applies before every sub-item, in later rounds too: an item delay of 0.5 and a sub-item
    // delay of 0.25 wait 0.75 s.
    player_.SetDelay((item ? item->delay : 0.0f) + subItem.GetDelay());
    player_.SetFadeinTime(subItem.GetFadeInTime());
    player_.SetFadeoutTime(subItem.GetFadeOutTime());
    player_.Play();
}

void AudioSequenceController::Update() {
    if (stopped_ && !player_.IsPlaying()) return;
    FollowTransform(source_.get(), trans3D_.get());
    player_.Update();
    // Starts the fade-out early enough to end with the clip: with 10 s of clip and a 2 s fade it
    // begins at position 8. This is the player's Stop, so stopped_ stays false and the sequence
    // goes on.
    if (player_.FadeoutTime() >= player_.TotalTime() - player_.PlayTime() && !player_.IsFadeout()) player_.Stop();
    if (stopped_ || player_.IsPlaying()) return;
    if (subItems_.empty()) return;
    // Three sub-items run 0, 1, 2, 0.
    playIndex_ = (playIndex_ + 1) % static_cast<int>(subItems_.size());
    PlayCurrent();
}

void AudioSequenceController::FinshAudio() {
    if (finished_) return;
    finished_ = true;
    // ReducePlayingCount informs the group as well, so only one of the two branches may run.
    if (AudioItem* item = item_.get()) item->ReducePlayingCount(this);
    else if (AudioGroup* group = group_.get()) group->StopPlaying(this);  // or the group stays full
    // Uses the controller's own reference, since the player's is already null after a stop.
    if (pool_) pool_->Free(source_.get());
}

std::string AudioSequenceController::ToString() const {
    AudioItem* item = item_.get();
    return item ? item->name() : name_;
}

} // namespace Takrel
