#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/ListViewCell.h"
#include "ui/ListViewSimpleDelegate.h"

// Lua class "ListViewSimpleDelegate".
class ListViewSimpleDelegateWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ListViewSimpleDelegateWrap);

namespace {

using D = ListViewSimpleDelegate;
using Reel::Scrolling::ReelCellView;

// The template crosses as the list's cell class.
ListViewCell* CellPrefab(D* self) { return dynamic_cast<ListViewCell*>(self->CellPrefab()); }
void SetCellPrefab(D* self, ListViewCell* cell) { self->SetCellPrefab(cell); }
// The new cell is the template's copy, as the cell component.
ListViewCell* CreateCell(D* self) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    if (!self->CellPrefab()) ZLua::LuaStack::ThrowNullReference();
    Zemble::GameObject* made = self->CreateCell();
    return made ? made->GetComponent<ListViewCell>() : nullptr;
}

} // namespace

void ListViewSimpleDelegateWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<D, Zemble::ScriptBehaviour>(state, "ListViewSimpleDelegate")
        .Method<&D::GetNumberOfCells>("GetNumberOfCells")
        .Method<&D::GetCellViewSize>("GetCellViewSize")
        .Method<&D::GetCellView>("GetCellView")
        .Method<&CreateCell>("CreateCell")
        .Property<&CellPrefab, &SetCellPrefab>("CellPrefab")
        .Field<&D::NumberOfCellsDel>("NumberOfCellsDel")
        .Field<&D::CellSizeDel>("CellSizeDel")
        .Field<&D::CellRefreshDel>("CellRefreshDel")
        .DelegateConstructor<D::CellRefreshDelegate>("CellRefreshDelegate")
        .DelegateConstructor<D::CellSizeDelegate>("CellSizeDelegate")
        .DelegateConstructor<D::NumberOfCellsDelegate>("NumberOfCellsDelegate")
        .End();
}
