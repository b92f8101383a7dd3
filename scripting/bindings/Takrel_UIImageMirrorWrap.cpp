#include "framework/ui/effects/UIImageMirror.h"
#include "platform/lua/Bind.h"
#include "platform/ui/Image.h"
#include "scripting/bindings/MeshEffectDispatch.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UIImageMirror".
class Takrel_UIImageMirrorWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_UIImageMirrorWrap);

namespace {

using M = Takrel::UIImageMirror;

// The layout members live on the layout interface, which has no table: self is read as this class.
void CalculateHorizontal(M* m) {
    if (!m) ZLua::LuaStack::ThrowNullReference();
    m->CalculateLayoutInputHorizontal();
}
void CalculateVertical(M* m) {
    if (!m) ZLua::LuaStack::ThrowNullReference();
    m->CalculateLayoutInputVertical();
}
float FlexibleHeight(M* m) { return m->flexibleHeight(); }
float FlexibleWidth(M* m) { return m->flexibleWidth(); }
int LayoutPriority(M* m) { return m->layoutPriority(); }
float MinHeight(M* m) { return m->minHeight(); }
float MinWidth(M* m) { return m->minWidth(); }
float PreferredHeight(M* m) { return m->preferredHeight(); }
float PreferredWidth(M* m) { return m->preferredWidth(); }

} // namespace

void Takrel_UIImageMirrorWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<M, Zemble::UI::BaseMeshEffect, NilAsFalse>(state, "Takrel.UIImageMirror")
        .Method<&CalculateHorizontal>("CalculateLayoutInputHorizontal")
        .Method<&CalculateVertical>("CalculateLayoutInputVertical")
        .Function<&MeshEffectDispatch::ModifyMesh<M, "Takrel.UIImageMirror">>("ModifyMesh")
        .Property<&M::MirrorMode, &M::SetMirrorMode>("MirrorMode")
        .Property<&FlexibleHeight>("flexibleHeight")
        .Property<&FlexibleWidth>("flexibleWidth")
        .Property<&LayoutPriority>("layoutPriority")
        .Property<&MinHeight>("minHeight")
        .Property<&MinWidth>("minWidth")
        .Property<&PreferredHeight>("preferredHeight")
        .Property<&PreferredWidth>("preferredWidth")
        .End();
}
