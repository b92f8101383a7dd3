#include <functional>

#include "platform/engine/base/Delegate.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scene/CGController.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "CGController".
class CGControllerWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(CGControllerWrap);

namespace {

using Takrel::CGController;

// Self alone clears the end callback.
void ClearPlayEndCallback(CGController* self) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    self->SetPlayEndCallback(nullptr);
}

// A Lua function arrives as the registry's action delegate, which does nothing once its Lua
// state is closed: the controller may end a cut-scene after a restart. nil gives none.
void SetPlayEndCallback(CGController* self, const Zemble::Delegate<void()>& callback) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    if (!callback) {
        self->SetPlayEndCallback(nullptr);
        return;
    }
    self->SetPlayEndCallback([callback] { callback(); });
}

} // namespace

void CGControllerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = CGController;
    ClassBuilder<C, Zemble::ScriptBehaviour>(state, "CGController")
        .Method<&C::restCurves>("restCurves")
        // The host reads the numbers as the x, z and y of the destination.
        .Method<&C::SetMoveBhv>("SetMoveBhv")
        .Method<&C::ModifyFlyCurve>("ModifyFlyCurve")
        .Method<&C::ModifyCurve>("ModifyCurve")
        .Method<&C::AddActor>("AddActor")
        .Method<&C::SetTrackMute>("SetTrackMute")
        .Overload<"SetPlayEndCallback", Fn<&ClearPlayEndCallback>, Fn<&SetPlayEndCallback>>()
        .Method<&C::Play>("Play")
        .Method<&C::Stop>("Stop")
        .Method<&C::Skip>("Skip")
        .Method<&C::SetRoleTransform>("SetRoleTransform")
        .End();
}
