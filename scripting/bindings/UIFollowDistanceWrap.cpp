#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIFollowDistance.h"

// Lua class "UIFollowDistance".
class UIFollowDistanceWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIFollowDistanceWrap);

void UIFollowDistanceWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using F = UIFollowDistance;
    // The setters recompute the scale at once.
    ClassBuilder<F, Zemble::ScriptBehaviour>(state, "UIFollowDistance")
        .Method<&F::UpdateDistance>("UpdateDistance")
        .Property<&F::MinDistance, &F::SetMinDistance>("MinDistance")
        .Property<&F::MaxDistance, &F::SetMaxDistance>("MaxDistance")
        .Property<&F::TargetTransform, &F::SetTargetTransform>("TargetTransform")
        .End();
}
