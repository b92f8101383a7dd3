#pragma once
// A full video player for scripts: plays an address or a clip into a raw image, with play,
// pause, stop, seek, volume, length and frame-rate queries and four callbacks (prepared, end or
// loop point, every new frame, error). Also builds the addresses of videos shipped in the
// application package and loads a clip from a bundle file.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/video/VideoPlayer.h"
#include "platform/ui/RawImage.h"

class VideoMovie : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(VideoMovie, Zemble::ScriptBehaviour)
public:
    using PlayerCallback = std::function<void(Zemble::VideoPlayer*)>;
    using ErrorCallback = std::function<void(Zemble::VideoPlayer*, const std::string&)>;
    using ClipCallback = std::function<void(Zemble::VideoClip*)>;

    static std::string GetFilePath(const std::string& name);
    static std::string GetFilePath2(const std::string& name);
    // Loads the bundle file, hands its clip "0" to the callback and unloads the bundle (keeping
    // the clip), so the same file can be loaded again. An unreadable file raises.
    static void LoadVideoClicp(const std::string& path, const ClipCallback& callback);

    void SetVideoClip(const std::string& address, bool autoPlay = true);
    void SetVideoClip(Zemble::VideoClip* videoClip, bool autoPlay = true);
    void Play(bool fromStart = false);
    void PlayOrPause();
    void Pause();
    void Stop();
    void SetPlayerDirectAudioVolume(uint16_t track, float volume);
    int GetTime() const;
    double GetTimeLength() const;
    float GetFrameRate() const;
    void SetTime(int seconds);
    void SetVideoPlayingCallBack(PlayerCallback callback);
    void SetPlayerPlayCallBack(PlayerCallback callback);
    void SetPlayEndOrPlayLoopCallBack(PlayerCallback callback);
    void SetPlayerErrorCallBack(ErrorCallback callback);

    Zemble::Ref<Zemble::UI::RawImage> rawImage;
    Zemble::Ref<Zemble::AudioSource> audioSource;

    Zemble::VideoPlayer* player() const { return player_.get(); }
    Zemble::RenderTexture* renderTexture() const { return renderTexture_.get(); }
    bool started() const { return started_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum SourceKind { kClip = 1, kAddress = 2 };
    void ApplyVideoSource(int kind);

    Zemble::Ref<Zemble::RenderTexture> renderTexture_;
    Zemble::Ref<Zemble::VideoPlayer> player_;
    PlayerCallback playCallback_;
    PlayerCallback endOrLoopCallback_;
    PlayerCallback playingCallback_;
    ErrorCallback errorCallback_;
    bool started_ = false;
    Zemble::Ref<Zemble::VideoClip> clip_;
    std::optional<std::string> url_;
    bool autoPlay_ = false;
    Zemble::Delegate<void(Zemble::VideoPlayer*)> onPrepared_, onLoop_;
    Zemble::Delegate<void(Zemble::VideoPlayer*, int64_t)> onFrame_;
    Zemble::Delegate<void(Zemble::VideoPlayer*, std::string)> onError_;
};
