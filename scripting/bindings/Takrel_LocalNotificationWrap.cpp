/*
 * Builds a static Lua library for sending, repeating and cancelling local notifications. Three
 * functions bind directly to the C++ statics; cancelling all goes through a hand-written bridge
 * because its argument is optional.
 */
#include "scripting/bindings/Takrel_LocalNotificationWrap.h"

#include "framework/native/LocalNotification.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaStack.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_LocalNotificationWrap);

namespace {

using Takrel::LocalNotification;

// CancelAllNotifications([maxID]): the count chooses; no id cancels up to 50.
int CancelAllNotifications(lua_State* L) {
    // There is no self in a static library, so it must be called with a dot: a colon would pass
    // the table as argument 1 and take the id branch. CancelAllNotifications(20) passes 20 as the
    // limit.
    switch (lua_gettop(L)) {
    case 0: LocalNotification::CancelAllNotifications(); return 0;
    case 1: LocalNotification::CancelAllNotifications(ZLua::LuaStack::CheckInt32(L, 1)); return 0;
    default: ZLua::LuaStack::ThrowInvalidMethod(L, "Takrel.LocalNotification", "CancelAllNotifications");
    }
}

} // namespace

void Takrel_LocalNotificationWrap::Register(ZLua::LuaState& state) {
    ZLua::StaticLibraryBuilder(state, "Takrel.LocalNotification", "LocalNotification")
        .Method<&LocalNotification::SendNotification>("SendNotification")
        .Method<&LocalNotification::SendRepeatingNotification>("SendRepeatingNotification")
        .Method<&LocalNotification::CancelNotification>("CancelNotification")
        .Function<&CancelAllNotifications>("CancelAllNotifications")
        .End();
}
