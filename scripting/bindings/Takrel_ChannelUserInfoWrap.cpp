/*
 * Gives Lua a record class that scripts create empty, fill in and pass on to the channel
 * functions, which take it by pointer. Register exposes one constructor without arguments and then
 * the data members themselves.
 */
#include "scripting/bindings/Takrel_ChannelUserInfoWrap.h"

#include "framework/native/ChannelUserInfo.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_ChannelUserInfoWrap);

void Takrel_ChannelUserInfoWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Takrel::ChannelUserInfo;
    // Fields are bound by member pointer with no accessor between, so a script write lands
    // straight in the record. The strings are the script-side names and keep the members' own
    // casing, as in paramStr.
    ClassBuilder<ChannelUserInfo, void, NilAsFalse>(state, "Takrel.ChannelUserInfo")
        .Constructors<Ctor<>>()
        .Field<&ChannelUserInfo::ZoneID>("ZoneID")
        .Field<&ChannelUserInfo::ZoneName>("ZoneName")
        .Field<&ChannelUserInfo::RoleID>("RoleID")
        .Field<&ChannelUserInfo::RoleName>("RoleName")
        .Field<&ChannelUserInfo::RoleLevel>("RoleLevel")
        .Field<&ChannelUserInfo::Currency>("Currency")
        .Field<&ChannelUserInfo::Diamond>("Diamond")
        .Field<&ChannelUserInfo::VIP>("VIP")
        .Field<&ChannelUserInfo::GuildName>("GuildName")
        .Field<&ChannelUserInfo::UserID>("UserID")
        .Field<&ChannelUserInfo::CreateTime>("CreateTime")
        .Field<&ChannelUserInfo::ProductName>("ProductName")
        .Field<&ChannelUserInfo::ProductDesc>("ProductDesc")
        .Field<&ChannelUserInfo::Ratio>("Ratio")
        .Field<&ChannelUserInfo::paramStr>("paramStr")
        .Field<&ChannelUserInfo::RoleCapability>("RoleCapability")
        .End();
}
