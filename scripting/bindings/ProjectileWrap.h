#pragma once
// Lua class "Projectile".
namespace ZLua {
class LuaState;
}

class ProjectileWrap {
public:
    static void Register(ZLua::LuaState& state);
};
