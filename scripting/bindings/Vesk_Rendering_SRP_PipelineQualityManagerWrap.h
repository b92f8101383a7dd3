#pragma once
// Lua class "Vesk.Rendering.SRP.PipelineQualityManager".
namespace ZLua {
class LuaState;
}

class Vesk_Rendering_SRP_PipelineQualityManagerWrap {
public:
    static void Register(ZLua::LuaState& state);
};
