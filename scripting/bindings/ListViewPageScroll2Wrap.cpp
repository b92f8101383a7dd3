#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/ListViewPageScroll2.h"

// Lua class "ListViewPageScroll2".
class ListViewPageScroll2Wrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ListViewPageScroll2Wrap);

namespace {

using P = ListViewPageScroll2;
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

void ListViewPageScroll2Wrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<P, Zemble::ScriptBehaviour>(state, "ListViewPageScroll2")
        .Method<&P::JumpToPage>("JumpToPage")
        .Method<&P::JumpToPageImmidate>("JumpToPageImmidate")
        .Method<&P::JumpToPageImmidateWithoutToggle>("JumpToPageImmidateWithoutToggle")
        .Method<&P::GetNowPage>("GetNowPage")
        .Method<&P::SetPageCellNumBer>("SetPageCellNumBer")
        .Method<&P::SetPageCount>("SetPageCount")
        .Method<&OnBeginDrag>("OnBeginDrag")
        .Method<&OnEndDrag>("OnEndDrag")
        .Event<&P::JumpToPageEvent>("JumpToPageEvent")
        .End();
}
