#pragma once
// The video player component: plays a clip or an address into a texture. Opening and decoding
// run on a worker thread; frames reach the texture and the events run on the main thread, and
// playback time follows the engine clock (the frame's scaled delta). A frame shows what the
// worker has decoded by then and never waits for it. Audio tracks are counted
// and routed to their sources, not decoded. A bad address or damaged file raises the error
// event, never a crash.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/base/Event.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/video/VideoClip.h"

namespace Zemble {

class AudioSource;
class RenderTexture;
class Texture;
class Texture2D;

enum class VideoSource { VideoClip = 0, Url = 1 };
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, MaterialOverride = 3, APIOnly = 4 };

class VideoPlayer : public Behaviour {
    ZEMBLE_COMPONENT(VideoPlayer, Behaviour)
public:
    VideoPlayer();
    ~VideoPlayer() override;

    VideoSource source = VideoSource::VideoClip;
    std::string url;
    Ref<VideoClip> clip;
    bool playOnAwake = true;
    bool isLooping = false;
    VideoRenderMode renderMode = VideoRenderMode::RenderTexture;
    Ref<RenderTexture> targetTexture;
    bool sendFrameReadyEvents = false;
    uint16_t controlledAudioTrackCount = 0;

    // Opens the source on the worker; the prepared event follows on a later frame.
    void Prepare();
    bool isPrepared() const;
    // Prepares when needed and plays from the current frame once prepared.
    void Play();
    void Pause();
    // Stops and goes back to the first frame (the texture keeps the last picture).
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    // The frame shown last (-1 before any); setting seeks there.
    int64_t frame() const { return shownFrame_; }
    void SetFrame(int64_t frame);
    uint64_t frameCount() const;
    float frameRate() const;
    double length() const;
    double time() const { return time_; }
    // The texture the frames reach: the target texture, or one of the player's own.
    Texture* texture() const;
    uint16_t audioTrackCount() const;
    void SetTargetAudioSource(uint16_t track, AudioSource* source);
    AudioSource* GetTargetAudioSource(uint16_t track) const;
    void SetDirectAudioVolume(uint16_t track, float volume);
    float GetDirectAudioVolume(uint16_t track) const;

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, int64_t> frameReady;
    Event<VideoPlayer*, std::string> errorReceived;

    struct Worker;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    static void PumpAll();
    void Pump();
    void ShowFrame(const std::vector<uint8_t>& rgba, int width, int height);
    void Fail(const std::string& message);

    std::shared_ptr<Worker> worker_;
    bool prepareRaised_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool playWhenPrepared_ = false;
    bool justStarted_ = false;
    double time_ = 0;
    int64_t shownFrame_ = -1;
    int64_t pendingSeek_ = -1;
    Ref<Texture2D> ownTexture_;
    std::map<uint16_t, Ref<AudioSource>> audioTargets_;
    std::map<uint16_t, float> directVolumes_;
};

} // namespace Zemble
