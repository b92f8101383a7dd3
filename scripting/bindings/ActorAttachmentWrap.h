#pragma once
// Lua class "ActorAttachment".
namespace ZLua {
class LuaState;
}

class ActorAttachmentWrap {
public:
    static void Register(ZLua::LuaState& state);
};
