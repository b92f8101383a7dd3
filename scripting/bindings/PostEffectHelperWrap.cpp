/*
 * Binds the PostEffectHelper component to Lua on top of ScriptBehaviour. StartDistortion accepts
 * three, four or five arguments, each count served by a function that supplies the missing
 * trailing values; the other effects bind straight to their members.
 */
#include "platform/lua/Bind.h"
#include "render/environment/scene/PostEffectHelper.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "PostEffectHelper".
class PostEffectHelperWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(PostEffectHelperWrap);

namespace {

using P = Vesk::Rendering::PostEffectHelper;

// The distortion functions receive a plain pointer, so a nil receiver is stopped here before it is
// dereferenced.
P& Self(P* p) {
    if (!p) ZLua::LuaStack::ThrowNullReference();
    return *p;
}
// Omitted: a total factor of 20 and one run.
void Distortion3(P* p, float start, float end, float period) { Self(p).StartDistortion(start, end, period, 20.0f, 1); }
// Only the run count is filled in: StartDistortion(0, 1, 2, 10) runs as StartDistortion(0, 1, 2,
// 10, 1).
void Distortion4(P* p, float start, float end, float period, float total) { Self(p).StartDistortion(start, end, period, total, 1); }
void Distortion5(P* p, float start, float end, float period, float total, int repeats) {
    Self(p).StartDistortion(start, end, period, total, repeats);
}

} // namespace

void PostEffectHelperWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<P, Zemble::ScriptBehaviour>(state, "PostEffectHelper")
        .Overload<"StartDistortion", Fn<&Distortion3>, Fn<&Distortion4>, Fn<&Distortion5>>()
        .Method<&P::OpenDepthOfField>("OpenDepthOfField")
        .Method<&P::OpenBloom>("OpenBloom")
        .Method<&P::OpenAntiAliasing>("OpenAntiAliasing")
        .Method<&P::EnableBloomMask>("EnableBloomMask")
        .Method<&P::EnablePostEffect>("EnablePostEffect")
        .Method<&P::ApplySetting>("ApplySetting")
        .End();
}
