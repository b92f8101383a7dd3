/*
 * Copies the calendar units into a Lua enum table, pairing each name with its C++ enumerator.
 */
#include "scripting/bindings/Takrel_LocalNotification_CalendarUnitWrap.h"

#include "framework/native/LocalNotification.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_LocalNotification_CalendarUnitWrap);

void Takrel_LocalNotification_CalendarUnitWrap::Register(ZLua::LuaState& state) {
    using Unit = Takrel::LocalNotification::CalendarUnit;
    // Values are taken from the enumerators, so renumbering the enum needs no edit here, but a
    // newly added unit stays unknown to scripts until it gets a line.
    ZLua::EnumBuilder<Unit>(state, "Takrel.LocalNotification.CalendarUnit", "CalendarUnit")
        .Value("Era", Unit::Era)
        .Value("Year", Unit::Year)
        .Value("Month", Unit::Month)
        .Value("Day", Unit::Day)
        .Value("Hour", Unit::Hour)
        .Value("Minute", Unit::Minute)
        .Value("Second", Unit::Second)
        .Value("Week", Unit::Week)
        .Value("Quarter", Unit::Quarter)
        .End();
}
