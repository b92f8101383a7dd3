/*
 * Binds the PageViewSimpleDelegate component to Lua. Its three callbacks are plain fields that
 * scripts assign, and each callback type also gets a delegate constructor under its own name, so a
 * script can build the delegate explicitly before storing it in the matching field.
 */
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/PageViewSimpleDelegate.h"

// Lua class "PageViewSimpleDelegate".
class PageViewSimpleDelegateWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(PageViewSimpleDelegateWrap);

void PageViewSimpleDelegateWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using D = PageViewSimpleDelegate;
    ClassBuilder<D, Zemble::ScriptBehaviour>(state, "PageViewSimpleDelegate")
        .Field<&D::NumberOfCellsDel>("NumberOfCellsDel")
        .Field<&D::CellRefreshDel>("CellRefreshDel")
        .Field<&D::CellRecycleDel>("CellRecycleDel")
        .DelegateConstructor<D::CellRecycleDelegate>("CellRecycleDelegate")
        .DelegateConstructor<D::CellRefreshDelegate>("CellRefreshDelegate")
        .DelegateConstructor<D::NumberOfCellsDelegate>("NumberOfCellsDelegate")
        .End();
}
