#include "platform/engine/render/Camera.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIFollowTarget.h"

// Lua class "UIFollowTarget".
class UIFollowTargetWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIFollowTargetWrap);

namespace {

// Lua order: world position, camera, canvas, rect transform.
Zemble::Vector3 CalculateScreenPosition(Zemble::Vector3 world, Zemble::Camera* camera, Zemble::Canvas* canvas, Zemble::RectTransform* rect) {
    if (!camera || !canvas) ZLua::LuaStack::ThrowNullReference();
    return UIFollowTarget::CalculateScreenPosition(camera, canvas, rect, world);
}

} // namespace

void UIFollowTargetWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using F = UIFollowTarget;
    // Registered after the framework's follower of the same Lua name, so this table takes the
    // global name.
    ClassBuilder<F, Zemble::ScriptBehaviour>(state, "UIFollowTarget")
        .Method<&CalculateScreenPosition>("CalculateScreenPosition")
        .Field<&F::Target>("Target")
        .Field<&F::Canvas>("Canvas")
        .Field<&F::OffsetPos>("OffsetPos")
        .Field<&F::ID>("ID")
        .ReadOnlyField<&F::RectTransform>("RectTransform")
        .End();
}
