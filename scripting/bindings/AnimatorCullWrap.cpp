/*
 * Exposes AnimatorCull to Lua, so that scripts can set up its animator, switch culling and resume
 * the animator's data. It binds methods only, so scripts have no property here that tells the
 * current culling state.
 */
#include "actors/components/AnimatorCull.h"
#include "platform/engine/animation/Animator.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "AnimatorCull".
class AnimatorCullWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(AnimatorCullWrap);

void AnimatorCullWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = AnimatorCull;
    ClassBuilder<C, Zemble::ScriptBehaviour>(state, "AnimatorCull")
        .Method<&C::TryInitAnimator>("TryInitAnimator")
        .Method<&C::ResumeAnimatorData>("ResumeAnimatorData")
        .Method<&C::SetIsCulled>("SetIsCulled")
        .End();
}
