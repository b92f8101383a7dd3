/*
 * Declares the registration entry for DownloadHandlerBundle, with LuaState left incomplete.
 */
#pragma once
// Lua class "DownloadHandlerBundle".
namespace ZLua {
class LuaState;
}

class DownloadHandlerBundleWrap {
public:
    static void Register(ZLua::LuaState& state);
};
