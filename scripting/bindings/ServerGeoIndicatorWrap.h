/*
 * Declares the registration entry for ServerGeoIndicator, needing no binding headers.
 */
#pragma once
// Lua class "ServerGeoIndicator".
namespace ZLua {
class LuaState;
}

class ServerGeoIndicatorWrap {
public:
    static void Register(ZLua::LuaState& state);
};
