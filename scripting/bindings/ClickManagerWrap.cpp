/*
 * Gives Lua the click manager: ground-click listening, the reserved area, the shared instance and
 * a constructor for the listener delegate. All but SetResearveArea bind straight to the C++ class;
 * that one passes through a local function that rejects nil first.
 */
#include "platform/lua/Bind.h"
#include "platform/ui/RectTransform.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/ClickManager.h"

// Lua class "ClickManager".
class ClickManagerWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ClickManagerWrap);

namespace {

// The reserved area needs a rectangle: nil is the host's null reference, before any change.
void SetResearveArea(ClickManager* self, Zemble::RectTransform* area) {
    // The object arrives as an ordinary first argument of a free function, so it needs its own
    // null test beside the one for the area.
    if (!self || !area) ZLua::LuaStack::ThrowNullReference();
    self->SetResearveArea(area);
}

} // namespace

void ClickManagerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = ClickManager;
    // The unqualified SetResearveArea is the checked function above; binding C::SetResearveArea
    // instead would drop its nil test. Instance has a getter only, so scripts cannot replace it.
    ClassBuilder<C, Zemble::ScriptBehaviour>(state, "ClickManager")
        .Method<&C::ListenClickGround>("ListenClickGround")
        .Method<&C::UnlistenClickGround>("UnlistenClickGround")
        .Method<&SetResearveArea>("SetResearveArea")
        .StaticProperty<&C::Instance>("Instance")
        .DelegateConstructor<C::ClickGroundDelegate>("ClickGroundDelegate")
        .End();
}
