#pragma once
// Lua static library "ChannelAgent" (global module): the publishing channel's SDK and the six
// events through which its answers come back.
namespace ZLua {
class LuaState;
}

class Takrel_ChannelAgentWrap {
public:
    static void Register(ZLua::LuaState& state);
};
