#pragma once
// Lua class "Vesk.Rendering.SRP.Modules.SRPEffect".
namespace ZLua {
class LuaState;
}

class Vesk_Rendering_SRP_Modules_SRPEffectWrap {
public:
    static void Register(ZLua::LuaState& state);
};
