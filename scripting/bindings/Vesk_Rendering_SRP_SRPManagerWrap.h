#pragma once
// Lua class "Vesk.Rendering.SRP.SRPManager".
namespace ZLua {
class LuaState;
}

class Vesk_Rendering_SRP_SRPManagerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
