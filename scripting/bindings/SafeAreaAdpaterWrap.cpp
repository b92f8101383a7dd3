/*
 * Exposes SafeAreaAdpater to Lua on top of ScriptBehaviour, binding two members straight to the
 * host class and routing Bind through a local wrapper that checks its panel first.
 */
#include <functional>

#include "platform/engine/core/GameObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/SafeAreaAdpater.h"

// Lua class "SafeAreaAdpater".
class SafeAreaAdpaterWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(SafeAreaAdpaterWrap);

namespace {

SafeAreaAdpater* Bind(Zemble::GameObject* panel) {
    // A null panel raises the null-reference error here, before the host's Bind is entered.
    if (!panel) ZLua::LuaStack::ThrowNullReference();
    return SafeAreaAdpater::Bind(panel);
}

} // namespace

void SafeAreaAdpaterWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<SafeAreaAdpater, Zemble::ScriptBehaviour>(state, "SafeAreaAdpater")
        .Method<&SafeAreaAdpater::AdjustLayout>("AdjustLayout")
        .Method<&SafeAreaAdpater::SetSafeAreaChangeCallBack>("SetSafeAreaChangeCallBack")
        .Method<&Bind>("Bind")
        .End();
}
