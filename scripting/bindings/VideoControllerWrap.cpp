#include "platform/lua/Bind.h"
#include "scene/VideoController.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "VideoController".
class VideoControllerWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(VideoControllerWrap);

void VideoControllerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using V = VideoController;
    ClassBuilder<V, Zemble::ScriptBehaviour>(state, "VideoController")
        .Method<&V::SetDeleyCallBack>("SetDeleyCallBack")
        .Method<&V::SetPlayFinishCallback>("SetPlayFinishCallback")
        .Method<&V::Stop>("Stop")
        .Method<&V::PlayVideo>("PlayVideo")
        .Method<&V::PlayVideoClip>("PlayVideoClip")
        .Field<&V::videoPlayer>("videoPlayer")
        .Field<&V::rawImage>("rawImage")
        .End();
}
