#include "framework/ui/effects/UIGradient.h"
#include "platform/lua/Bind.h"
#include "scripting/bindings/MeshEffectDispatch.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UIGradient".
class Takrel_UIGradientWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_UIGradientWrap);

void Takrel_UIGradientWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using G = Takrel::UIGradient;
    // The three enums have no tables: their values travel as boxed enum values.
    ClassBuilder<G, Zemble::UI::BaseMeshEffect, NilAsFalse>(state, "Takrel.UIGradient")
        .Function<&MeshEffectDispatch::ModifyMesh<G, "Takrel.UIGradient">>("ModifyMesh")
        .Property<&G::GradientMode, &G::SetGradientMode>("GradientMode")
        .Property<&G::GradientDirection, &G::SetGradientDirection>("GradientDirection")
        .Property<&G::ColorMode, &G::SetColorMode>("ColorMode")
        .Property<&G::Color1, &G::SetColor1>("Color1")
        .Property<&G::Color2, &G::SetColor2>("Color2")
        .Property<&G::UseGraphicAlpha, &G::SetUseGraphicAlpha>("UseGraphicAlpha")
        .End();
}
