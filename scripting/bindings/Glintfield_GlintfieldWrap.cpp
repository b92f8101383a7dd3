#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/Glintfield.h"

// Lua class "Glintfield".
class Glintfield_GlintfieldWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Glintfield_GlintfieldWrap);

namespace {

using G = Glintfield::Glintfield;
using ZLua::LuaStack;

// Self alone: the particle graphic's own step (which also hands its material to the particle
// renderer); with a reason: the engine graphic's plain step. Chosen by the count alone.
int SetMaterialDirty(lua_State* L) {
    const int n = lua_gettop(L);
    if (n != 1 && n != 2) LuaStack::ThrowInvalidMethod(L, "Glintfield.UiParticles", "SetMaterialDirty");
    G* self = ZLua::StackTraits<G*>::Check(L, 1);
    if (n == 1) {
        if (!self) LuaStack::ThrowNullReference();
        self->SetMaterialDirty();
        return 0;
    }
    auto reason = ZLua::StackTraits<Zemble::UI::Graphic::DirtyReason>::Check(L, 2);
    if (!self) LuaStack::ThrowNullReference();
    self->Zemble::UI::Graphic::SetMaterialDirty(reason);
    return 0;
}

Zemble::Texture* MainTexture(G* g) { return g->mainTexture(); }

} // namespace

void Glintfield_GlintfieldWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<G, Zemble::UI::MaskableGraphic>(state, "Glintfield.Glintfield", "Glintfield")
        .Function<&SetMaterialDirty>("SetMaterialDirty")
        .Method<&G::GetModifiedMaterial>("GetModifiedMaterial")
        .Property<&G::ParticleSystem, &G::SetParticleSystem>("ParticleSystem")
        .Property<&MainTexture>("mainTexture")
        .Property<&G::RenderMode, &G::SetRenderMode>("RenderMode")
        .End();
}
