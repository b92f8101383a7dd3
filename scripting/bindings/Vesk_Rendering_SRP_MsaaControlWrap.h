#pragma once
// Lua class "Vesk.Rendering.SRP.MsaaControl".
namespace ZLua {
class LuaState;
}

class Vesk_Rendering_SRP_MsaaControlWrap {
public:
    static void Register(ZLua::LuaState& state);
};
