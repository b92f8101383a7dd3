/*
 * Declares the call that registers OptimizeShaderKeywordAsset with a Lua state.
 */
#pragma once
// Lua class "OptimizeShaderKeywordAsset".
namespace ZLua {
class LuaState;
}

class OptimizeShaderKeywordAssetWrap {
public:
    static void Register(ZLua::LuaState& state);
};
