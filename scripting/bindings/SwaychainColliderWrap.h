/*
 * Declares the registration entry whose Lua name is DynamicBoneCollider, not SwaychainCollider.
 */
#pragma once
// Lua class "DynamicBoneCollider".
namespace ZLua {
class LuaState;
}

class SwaychainColliderWrap {
public:
    static void Register(ZLua::LuaState& state);
};
