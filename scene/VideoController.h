#pragma once
// A simple video player for scripts: prepares and plays one video into a raw image, counts the
// time played itself, and calls back once after a chosen delay and again at the end.
#include <functional>
#include <string>

#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/video/VideoPlayer.h"
#include "platform/ui/RawImage.h"

class VideoController : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(VideoController, Zemble::ScriptBehaviour)
public:
    using Callback = std::function<void()>;

    void SetDeleyCallBack(Callback callback, float seconds);
    void SetPlayFinishCallback(Callback callback) { finishCallback_ = std::move(callback); }
    void Stop();
    void PlayVideo(const std::string& address);
    void PlayVideoClip(Zemble::VideoClip* clip);

    Zemble::Ref<Zemble::VideoPlayer> videoPlayer;
    Zemble::Ref<Zemble::UI::RawImage> rawImage;

    double length() const { return length_; }
    double elapsed() const { return elapsed_; }
    bool isPlaying() const { return isPlaying_; }

protected:
    void Start() override;
    void Update() override;

private:
    Zemble::Coroutine PrepareRoutine();
    void StartPreparing();

    double length_ = 0;
    double elapsed_ = 0;
    Callback finishCallback_;
    Callback delayCallback_;
    float delay_ = 0;
    bool isPlaying_ = false;
    bool delayFired_ = false;
    Zemble::CoroutineHandle routine_;
};
