/*
 * Declares the registration entry for AssetBundleFileInfo, needing no binding headers.
 */
#pragma once
// Lua class "AssetBundleFileInfo".
namespace ZLua {
class LuaState;
}

class Takrel_AssetBundleFileInfoWrap {
public:
    static void Register(ZLua::LuaState& state);
};
