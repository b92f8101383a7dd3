/*
 * Exposes the shadow projector to Lua on top of ScriptBehaviour, with local adapters where the
 * host signature differs from what scripts pass.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"
#include "platform/lua/Bind.h"
#include "render/environment/scene/ShadowProjector.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ShadowProjector".
class ShadowProjectorWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ShadowProjectorWrap);

namespace {

using S = Vesk::Rendering::ShadowProjector;

// Adapters are free functions that receive the object as a plain pointer, so they come through
// here to turn null into a Lua error before dereferencing.
S& Self(S* s) {
    if (!s) ZLua::LuaStack::ThrowNullReference();
    return *s;
}
// Scripts pass one vector, the host takes three floats: (0, -1, 0) arrives as SetLightForward(0,
// -1, 0).
void SetLightForward(S* s, Zemble::Vector3 forward) { Self(s).SetLightForward(forward.x, forward.y, forward.z); }
// nil: no names of the script's own, so the projector's default layer.
void SetCullingMasks(S* s, std::optional<std::vector<std::string>> names) { Self(s).SetCullingMasks(std::move(names)); }

} // namespace

void ShadowProjectorWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<S, Zemble::ScriptBehaviour>(state, "ShadowProjector")
        .Method<&S::SetTarget>("SetTarget")
        .Method<&S::SetIsReplaceShadow>("SetIsReplaceShadow")
        .Method<&SetLightForward>("SetLightForward")
        .Method<&SetCullingMasks>("SetCullingMasks")
        .End();
}
