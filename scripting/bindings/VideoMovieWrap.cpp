#include <string>

#include "platform/lua/Bind.h"
#include "scene/VideoMovie.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "VideoMovie".
class VideoMovieWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(VideoMovieWrap);

namespace {

using Zemble::VideoClip;

// The path helpers and the bundle loader are the host's statics; scripts call them on an
// object, which must be there.
VideoMovie* Checked(VideoMovie* self) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    return self;
}
std::string GetFilePath(VideoMovie* self, std::string name) {
    Checked(self);
    return VideoMovie::GetFilePath(name);
}
std::string GetFilePath2(VideoMovie* self, std::string name) {
    Checked(self);
    return VideoMovie::GetFilePath2(name);
}
void LoadVideoClicp(VideoMovie* self, std::string path, VideoMovie::ClipCallback callback) {
    Checked(self);
    VideoMovie::LoadVideoClicp(path, callback);
}

// Auto-play is on unless given.
void SetClip(VideoMovie* self, VideoClip* clip) { Checked(self)->SetVideoClip(clip, true); }
void SetAddress(VideoMovie* self, std::string address) { Checked(self)->SetVideoClip(address, true); }
void SetClipAuto(VideoMovie* self, VideoClip* clip, bool autoPlay) { Checked(self)->SetVideoClip(clip, autoPlay); }
void SetAddressAuto(VideoMovie* self, std::string address, bool autoPlay) { Checked(self)->SetVideoClip(address, autoPlay); }

void PlayOn(VideoMovie* self) { Checked(self)->Play(false); }
void PlayFrom(VideoMovie* self, bool fromStart) { Checked(self)->Play(fromStart); }

} // namespace

void VideoMovieWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using V = VideoMovie;
    ClassBuilder<V, Zemble::ScriptBehaviour>(state, "VideoMovie")
        .Method<&GetFilePath>("GetFilePath")
        .Method<&GetFilePath2>("GetFilePath2")
        .Method<&LoadVideoClicp>("LoadVideoClicp")
        .Overload<"SetVideoClip", Fn<&SetClipAuto>, Fn<&SetAddressAuto>, Fn<&SetClip>, Fn<&SetAddress>>()
        .Overload<"Play", Fn<&PlayOn>, Fn<&PlayFrom>>()
        .Method<&V::PlayOrPause>("PlayOrPause")
        .Method<&V::Pause>("Pause")
        .Method<&V::Stop>("Stop")
        .Method<&V::SetPlayerDirectAudioVolume>("SetPlayerDirectAudioVolume")
        .Method<&V::GetTime>("GetTime")
        .Method<&V::GetTimeLength>("GetTimeLength")
        .Method<&V::GetFrameRate>("GetFrameRate")
        .Method<&V::SetTime>("SetTime")
        .Method<&V::SetVideoPlayingCallBack>("SetVideoPlayingCallBack")
        .Method<&V::SetPlayerPlayCallBack>("SetPlayerPlayCallBack")
        .Method<&V::SetPlayEndOrPlayLoopCallBack>("SetPlayEndOrPlayLoopCallBack")
        .Method<&V::SetPlayerErrorCallBack>("SetPlayerErrorCallBack")
        .End();
}
