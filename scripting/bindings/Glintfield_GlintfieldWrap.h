#pragma once
// Lua class "Glintfield".
namespace ZLua {
class LuaState;
}

class Glintfield_GlintfieldWrap {
public:
    static void Register(ZLua::LuaState& state);
};
