/*
 * Connects scripts to a video player that renders into a temporary texture, while Update keeps the
 * image showing the player's current texture. SetVideoClip stores the source and the autoplay
 * choice; before Start that is all it does, and Start then applies what was stored through
 * ApplyVideoSource. Player events reach the scripts through delegates added in Start and removed
 * in OnDestroy. Until Start has found a player, the playback controls do nothing and the queries
 * return zero.
 */
#include "scene/VideoMovie.h"

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/input/Screen.h"

ZEMBLE_REGISTER_COMPONENT(VideoMovie, ZEMBLE_FIELD(rawImage), ZEMBLE_FIELD(audioSource))

std::string VideoMovie::GetFilePath(const std::string& name) {
    return "jar:file://" + Zemble::Application::dataPath() + "!/assets/" + name;
}

std::string VideoMovie::GetFilePath2(const std::string& name) { return Zemble::Application::dataPath() + "!assets/" + name; }

void VideoMovie::LoadVideoClicp(const std::string& path, const ClipCallback& callback) {
    Zemble::AssetBundle* bundle = Zemble::AssetBundle::LoadFromFile(path);
    if (!bundle) throw Zemble::NullReferenceException("The video bundle could not be loaded: " + path);
    // An asset that is not a VideoClip makes the cast give null, and the callback then receives
    // null.
    Zemble::Ref<Zemble::VideoClip> clip(dynamic_cast<Zemble::VideoClip*>(bundle->LoadAsset("0", Zemble::VideoClip::kAssetType)));
    // The clip outlives its bundle; a bundle left loaded would refuse the next load of the file.
    bundle->Unload(false);
    if (callback) callback(clip.get());
}

void VideoMovie::Start() {
    // The screen size is read once, here, so the texture does not follow later changes. It is
    // borrowed and goes back in OnDestroy.
    renderTexture_ = Zemble::RenderTexture::GetTemporary(Zemble::Screen::width(), Zemble::Screen::height(), 24);
    if (renderTexture_) renderTexture_->SetName("VideoMovieRT");
    if (rawImage) rawImage->SetEnabled(false);
    player_ = GetComponent<Zemble::VideoPlayer>();
    if (Zemble::VideoPlayer* p = player_.get()) {
        p->playOnAwake = false;
        p->sendFrameReadyEvents = true;
        p->renderMode = Zemble::VideoRenderMode::RenderTexture;
        p->targetTexture = renderTexture_.get();
        Zemble::Ref<VideoMovie> self(this);
        // Each handler looks up its callback when the event arrives, so scripts may set or replace
        // callbacks after Start. The captured Ref is tested first in case the component has gone.
        onPrepared_ = [self](Zemble::VideoPlayer* vp) {
            if (self && self->playCallback_) self->playCallback_(vp);
        };
        onLoop_ = [self](Zemble::VideoPlayer* vp) {
            if (self && self->endOrLoopCallback_) self->endOrLoopCallback_(vp);
        };
        onFrame_ = [self](Zemble::VideoPlayer* vp, int64_t) {
            if (self && self->playingCallback_) self->playingCallback_(vp);
        };
        onError_ = [self](Zemble::VideoPlayer* vp, std::string message) {
            if (self && self->errorCallback_) self->errorCallback_(vp, message);
        };
        // The delegates are kept as members because OnDestroy has to remove the same ones.
        p->prepareCompleted.Add(onPrepared_);
        p->loopPointReached.Add(onLoop_);
        p->frameReady.Add(onFrame_);
        p->errorReceived.Add(onError_);
        p->Prepare();
    }
    // From here on SetVideoClip applies its source at once. The address is applied after the clip,
    // so it is the one in effect when both were stored.
    started_ = true;
    if (clip_) ApplyVideoSource(kClip);
    if (url_) ApplyVideoSource(kAddress);
}

void VideoMovie::ApplyVideoSource(int kind) {
    Zemble::VideoPlayer* p = player_.get();
    if (!p) return;
    if (kind == kAddress) {
        p->source = Zemble::VideoSource::Url;
        p->url = url_.value_or("");
        p->controlledAudioTrackCount = 1;
    } else if (kind == kClip) {
        p->source = Zemble::VideoSource::VideoClip;
        p->clip = clip_.get();
    }
    // Sound from track 0 goes to the audio source for both kinds of video; without an audio source
    // the player's own output setting stays as it is.
    if ((kind == kAddress || kind == kClip) && audioSource) p->SetTargetAudioSource(0, audioSource.get());
    if (autoPlay_) {
        if (rawImage) rawImage->SetEnabled(true);
        p->Play();
    }
}

void VideoMovie::SetVideoClip(const std::string& address, bool autoPlay) {
    url_ = address;
    autoPlay_ = autoPlay;
    if (started_) ApplyVideoSource(kAddress);
}

void VideoMovie::SetVideoClip(Zemble::VideoClip* videoClip, bool autoPlay) {
    clip_ = videoClip;
    autoPlay_ = autoPlay;
    if (started_) ApplyVideoSource(kClip);
}

void VideoMovie::Play(bool fromStart) {
    Zemble::VideoPlayer* p = player_.get();
    if (!p) return;
    if (fromStart) p->SetFrame(0);
    if (rawImage) rawImage->SetEnabled(true);
    p->Play();
}

void VideoMovie::PlayOrPause() {
    Zemble::VideoPlayer* p = player_.get();
    if (!p) return;
    if (p->isPlaying()) {
        Pause();
        return;
    }
    if (rawImage) rawImage->SetEnabled(true);
    Play(false);
}

void VideoMovie::Pause() {
    if (player_) player_->Pause();
}

void VideoMovie::Stop() {
    if (player_) player_->Stop();
}

void VideoMovie::SetPlayerDirectAudioVolume(uint16_t track, float volume) {
    if (player_) player_->SetDirectAudioVolume(track, volume);
}

int VideoMovie::GetTime() const {
    Zemble::VideoPlayer* p = player_.get();
    if (!p || p->frameRate() <= 0) return 0;
    return static_cast<int>(static_cast<double>(p->frameCount()) / p->frameRate());
}

double VideoMovie::GetTimeLength() const { return player_ ? player_->length() : 0.0; }

float VideoMovie::GetFrameRate() const { return player_ ? player_->frameRate() : 0.0f; }

void VideoMovie::SetTime(int seconds) {
    Zemble::VideoPlayer* p = player_.get();
    if (!p) return;
    // Seconds become a frame number, cut to a whole frame: at 29.97 frames per second, 10 seconds
    // gives 299. Seeking also starts playback, even if the video was paused.
    p->SetFrame(static_cast<int64_t>(p->frameRate() * static_cast<float>(seconds)));
    p->Play();
}

// An empty callback is ignored here and in the three setters below, so a callback once set can be
// replaced but not cleared.
void VideoMovie::SetVideoPlayingCallBack(PlayerCallback callback) {
    if (callback) playingCallback_ = std::move(callback);
}
void VideoMovie::SetPlayerPlayCallBack(PlayerCallback callback) {
    if (callback) playCallback_ = std::move(callback);
}
void VideoMovie::SetPlayEndOrPlayLoopCallBack(PlayerCallback callback) {
    if (callback) endOrLoopCallback_ = std::move(callback);
}
void VideoMovie::SetPlayerErrorCallBack(ErrorCallback callback) {
    if (callback) errorCallback_ = std::move(callback);
}

void VideoMovie::Update() {
    Zemble::VideoPlayer* p = player_.get();
    if (!p || !p->texture() || !rawImage) return;
    // The image is only ever switched on here; after a pause or stop it stays visible.
    if (p->isPlaying()) rawImage->SetEnabled(true);
    rawImage->SetTexture(p->texture());
}

void VideoMovie::OnDestroy() {
    // If Start never ran, both members are null and nothing is undone.
    if (Zemble::VideoPlayer* p = player_.get()) {
        p->prepareCompleted.Remove(onPrepared_);
        p->loopPointReached.Remove(onLoop_);
        p->frameReady.Remove(onFrame_);
        p->errorReceived.Remove(onError_);
    }
    if (renderTexture_) {
        Zemble::RenderTexture::ReleaseTemporary(renderTexture_.get());
        renderTexture_ = nullptr;
    }
}
