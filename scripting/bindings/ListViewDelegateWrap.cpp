#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/ListViewDelegate.h"

// Lua class "ListViewDelegate".
class ListViewDelegateWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ListViewDelegateWrap);

void ListViewDelegateWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using D = ListViewDelegate;
    ClassBuilder<D>(state, "ListViewDelegate")
        .Method<&D::GetNumberOfCells>("GetNumberOfCells")
        .Method<&D::GetCellViewSize>("GetCellViewSize")
        .Method<&D::GetCellView>("GetCellView")
        .Constructors<Ctor<>>()
        .Field<&D::numberOfCellsDel>("numberOfCellsDel")
        .Field<&D::cellViewSizeDel>("cellViewSizeDel")
        .Field<&D::cellViewDel>("cellViewDel")
        .DelegateConstructor<D::CellViewDelegate>("CellViewDelegate")
        .DelegateConstructor<D::CellViewSizeDelegate>("CellViewSizeDelegate")
        .DelegateConstructor<D::NumberOfCellsDelegate>("NumberOfCellsDelegate")
        .End();
}
