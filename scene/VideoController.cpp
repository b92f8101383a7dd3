/*
 * Takes one video from request to finish. PlayVideo and PlayVideoClip set the source and restart a
 * coroutine, which waits for preparation, hands the texture to the image and sets isPlaying_.
 * Update then measures elapsed_ against delay_ and length_ and ends with Stop. The finish callback
 * survives Stop, while the delayed one has to be set again.
 */
#include "scene/VideoController.h"

#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/Time.h"

ZEMBLE_REGISTER_COMPONENT(VideoController, ZEMBLE_FIELD(videoPlayer), ZEMBLE_FIELD(rawImage))

void VideoController::Start() {
    videoPlayer = GetComponent<Zemble::VideoPlayer>();
    if (videoPlayer) videoPlayer->playOnAwake = false;
}

void VideoController::SetDeleyCallBack(Callback callback, float seconds) {
    delayCallback_ = std::move(callback);
    delay_ = seconds;
}

void VideoController::Stop() {
    delayCallback_ = nullptr;
    delay_ = 0;
    isPlaying_ = false;
    delayFired_ = false;
    if (videoPlayer && videoPlayer->isPlaying()) {
        StopCoroutine(routine_);
        videoPlayer->Stop();
    }
}

void VideoController::PlayVideoClip(Zemble::VideoClip* clip) {
    if (!clip || !videoPlayer) return;
    elapsed_ = 0;
    videoPlayer->source = Zemble::VideoSource::VideoClip;
    videoPlayer->clip = clip;
    StartPreparing();
}

void VideoController::PlayVideo(const std::string& address) {
    if (address.empty() || !videoPlayer) return;
    // Counting starts again with each video, as for clips.
    elapsed_ = 0;
    videoPlayer->source = Zemble::VideoSource::Url;
    videoPlayer->url = address;
    StartPreparing();
}

void VideoController::StartPreparing() {
    // A routine still waiting on an earlier request would also assign the texture and start
    // playback, so it is ended first.
    StopCoroutine(routine_);
    routine_ = StartCoroutine(PrepareRoutine());
}

Zemble::Coroutine VideoController::PrepareRoutine() {
    Zemble::Ref<Zemble::VideoPlayer> player = videoPlayer;
    if (!player) co_return;
    if (player->isPlaying()) player->Stop();
    player->Prepare();
    while (player && !player->isPrepared()) co_yield Zemble::WaitForSeconds(1.0f);
    // Either object may be gone after the waits, so both are tested here.
    if (!player || !rawImage) co_return;
    rawImage->SetTexture(player->texture());
    length_ = player->length();
    isPlaying_ = true;
    player->Play();
}

void VideoController::Update() {
    // Looping videos are not counted, so neither callback runs for them.
    if (!videoPlayer || !isPlaying_ || videoPlayer->isLooping) return;
    elapsed_ += Zemble::Time::deltaTime();
    // The callbacks are the scripts': copies run, as one may replace itself or destroy the
    // controller.
    Zemble::AliveCheck alive(this);
    // With a delay of 2 and a length of 10, this runs in the first frame where elapsed_ reaches 2.
    // A frame long enough to pass both limits runs the delayed callback before the finish one.
    if (elapsed_ >= delay_ && !delayFired_) {
        delayFired_ = true;
        if (auto delayed = delayCallback_) delayed();
        if (!alive) return;
    }
    if (elapsed_ >= length_) {
        elapsed_ = 0;
        if (auto finished = finishCallback_) finished();
        if (!alive) return;
        Stop();
    }
}
