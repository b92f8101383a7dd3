#pragma once
// Lua class "Vesk.Rendering.SRP.QualitySettingOverride".
namespace ZLua {
class LuaState;
}

class Vesk_Rendering_SRP_QualitySettingOverrideWrap {
public:
    static void Register(ZLua::LuaState& state);
};
