#pragma once
// Lua class "NetClient (global module)".
namespace ZLua {
class LuaState;
}

class Vesk_Rendering_SRP_Modules_NetClientWrap {
public:
    static void Register(ZLua::LuaState& state);
};
