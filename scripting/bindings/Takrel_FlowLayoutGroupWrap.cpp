/*
 * Lets Lua drive a flow layout group: scripts can run its layout steps one by one and read its
 * spacing and row widths. Small free functions stand between the builder and the component. The
 * class declaration here must match the header's.
 */
#include "framework/ui/views/FlowLayoutGroup.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "FlowLayoutGroup".
class Takrel_FlowLayoutGroupWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_FlowLayoutGroupWrap);

namespace {

using Takrel::FlowLayoutGroup;

// The steps are members of FlowLayoutBase, so the pointer has that type, while the parameter stays
// FlowLayoutGroup, the class registered with Lua.
template <void (Takrel::FlowLayoutBase::*Step)()>
void Run(FlowLayoutGroup* group) {
    if (!group) ZLua::LuaStack::ThrowNullReference();
    (group->*Step)();
}

// These accessors also take the registered class as receiver. Only LastRowWidth gets a setter; the
// other two are registered with a getter alone.
Zemble::Vector2 Spacing(FlowLayoutGroup* g) { return g->Spacing(); }
float WorkingRowWidth(FlowLayoutGroup* g) { return g->WorkingRowWidth(); }
float LastRowWidth(FlowLayoutGroup* g) { return g->LastRowWidth(); }
void SetLastRowWidth(FlowLayoutGroup* g, float value) { g->SetLastRowWidth(value); }

} // namespace

void Takrel_FlowLayoutGroupWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using B = Takrel::FlowLayoutBase;
    ClassBuilder<FlowLayoutGroup, Zemble::UI::LayoutGroup, NilAsFalse>(state, "Takrel.FlowLayoutGroup")
        .Method<&Run<&B::CalculateLayoutInputHorizontal>>("CalculateLayoutInputHorizontal")
        .Method<&Run<&B::CalculateLayoutInputVertical>>("CalculateLayoutInputVertical")
        .Method<&Run<&B::SetLayoutHorizontal>>("SetLayoutHorizontal")
        .Method<&Run<&B::SetLayoutVertical>>("SetLayoutVertical")
        .Method<&Run<&B::UpdateLayoutHorizontal>>("UpdateLayoutHorizontal")
        .Method<&Run<&B::UpdateLayoutVertical>>("UpdateLayoutVertical")
        .Property<&Spacing>("Spacing")
        .Property<&WorkingRowWidth>("WorkingRowWidth")
        .Property<&LastRowWidth, &SetLastRowWidth>("LastRowWidth")
        .End();
}
