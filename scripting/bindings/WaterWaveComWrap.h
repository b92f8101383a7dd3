#pragma once
// Lua class "WaterWaveCom".
namespace ZLua {
class LuaState;
}

class WaterWaveComWrap {
public:
    static void Register(ZLua::LuaState& state);
};
