#pragma once
// Lua class "ChannelUserInfo" (global module): the account and role record the scripts fill in
// for the channel SDK.
namespace ZLua {
class LuaState;
}

class Takrel_ChannelUserInfoWrap {
public:
    static void Register(ZLua::LuaState& state);
};
