#include "framework/ui/display/UIFollowTarget.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UIFollowTarget (the framework's follower)".
class Takrel_UIFollowTargetWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_UIFollowTargetWrap);

void Takrel_UIFollowTargetWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using F = Takrel::UIFollowTarget;
    // The game UI's follower registers the same global name later and keeps it; objects of
    // this class still reach these members through their own class table.
    ClassBuilder<F, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.UIFollowTarget")
        .Method<&F::CalculateScreenPosition>("CalculateScreenPosition")
        .Property<&F::Target, &F::SetTarget>("Target")
        .Property<&F::Canvas, &F::SetCanvas>("Canvas")
        .Property<&F::Camera, &F::SetCamera>("Camera")
        .End();
}
