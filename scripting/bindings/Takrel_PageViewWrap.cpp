/*
 * Exposes the page view to Lua as a class derived from ListView, so only the index of the middle
 * active cell is added here, with a getter alone.
 */
#include "framework/ui/views/PageView.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "PageView".
class Takrel_PageViewWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_PageViewWrap);

void Takrel_PageViewWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<Takrel::PageView, Takrel::ListView, NilAsFalse>(state, "Takrel.PageView")
        .Property<&Takrel::PageView::ActiveCellsMiddleIndex>("ActiveCellsMiddleIndex")
        .End();
}
