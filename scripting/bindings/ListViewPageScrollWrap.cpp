#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/ListViewPageScroll.h"

// Lua class "ListViewPageScroll".
class ListViewPageScrollWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ListViewPageScrollWrap);

namespace {

using P = ListViewPageScroll;
using Zemble::EventSystems::PointerEventData;

void OnBeginDrag(P* self, PointerEventData* data) {
    if (!self || !data) ZLua::LuaStack::ThrowNullReference();
    self->OnBeginDrag(*data);
}
void OnEndDrag(P* self, PointerEventData* data) {
    if (!self || !data) ZLua::LuaStack::ThrowNullReference();
    self->OnEndDrag(*data);
}

} // namespace

void ListViewPageScrollWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<P, Zemble::ScriptBehaviour>(state, "ListViewPageScroll")
        .Method<&P::JumpToPage>("JumpToPage")
        .Method<&P::GetNowPage>("GetNowPage")
        .Method<&P::SetPageCellNumBer>("SetPageCellNumBer")
        .Method<&P::SetPageCount>("SetPageCount")
        .Method<&P::SetChangeAction>("SetChangeAction")
        .Method<&P::JumpToPageImmidate>("JumpToPageImmidate")
        .Method<&OnBeginDrag>("OnBeginDrag")
        .Method<&OnEndDrag>("OnEndDrag")
        .Method<&P::GetCurrentPage>("GetCurrentPage")
        .Event<&P::JumpToPageEvent>("JumpToPageEvent")
        .End();
}
