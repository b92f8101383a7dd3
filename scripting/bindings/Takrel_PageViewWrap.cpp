#include "scripting/bindings/Takrel_PageViewWrap.h"

#include "framework/ui/views/PageView.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_PageViewWrap);

void Takrel_PageViewWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<Takrel::PageView, Takrel::ListView, NilAsFalse>(state, "Takrel.PageView")
        .Property<&Takrel::PageView::ActiveCellsMiddleIndex>("ActiveCellsMiddleIndex")
        .End();
}
