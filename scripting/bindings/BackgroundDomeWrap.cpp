#include "platform/engine/math/Color.h"
#include "platform/lua/Bind.h"
#include "render/environment/sky/BackgroundDome.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "BackgroundDome".
class BackgroundDomeWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(BackgroundDomeWrap);

namespace {

using Vesk::Rendering::Environment::BackgroundDome;
using Vesk::Rendering::SRP::PipelineContext;
using D = BackgroundDome;

D& Self(D* d) {
    if (!d) ZLua::LuaStack::ThrowNullReference();
    return *d;
}
// Omitted: the pre-texture is used.
void Change4(D* d, Zemble::Color color, float start, float end) { Self(d).ChangeSceneAtmosphere(color, start, end, true); }
void Change5(D* d, Zemble::Color color, float start, float end, bool usePreTexture) {
    Self(d).ChangeSceneAtmosphere(color, start, end, usePreTexture);
}
// A dome without its mesh or material draws nothing and needs no context.
void Draw(D* d, PipelineContext* context) {
    D& self = Self(d);
    if (!self.domeMesh || !self.runtimeMaterial) return;
    if (!context) ZLua::LuaStack::ThrowNullReference();
    self.Draw(*context);
}

} // namespace

void BackgroundDomeWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // The field setters only store: the material sees them at the next enable.
    ClassBuilder<D, Zemble::ScriptBehaviour>(state, "BackgroundDome")
        .Overload<"ChangeSceneAtmosphere", Fn<&Change4>, Fn<&Change5>>()
        .Method<&D::RecoverSceneAtmosphere>("RecoverSceneAtmosphere")
        .Method<&Draw>("Draw")
        .Field<&D::SkyDome>("SkyDome")
        .Field<&D::Shader>("Shader")
        .Field<&D::texture>("texture")
        .Field<&D::MainTexST>("MainTexST")
        .Field<&D::DrawLayer>("DrawLayer")
        .Field<&D::preTexture>("preTexture")
        .End();
}
