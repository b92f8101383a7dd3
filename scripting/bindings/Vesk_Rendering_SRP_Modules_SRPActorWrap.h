#pragma once
// Lua class "Vesk.Rendering.SRP.Modules.SRPActor".
namespace ZLua {
class LuaState;
}

class Vesk_Rendering_SRP_Modules_SRPActorWrap {
public:
    static void Register(ZLua::LuaState& state);
};
