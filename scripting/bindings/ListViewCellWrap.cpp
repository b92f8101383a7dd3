#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/ListViewCell.h"

// Lua class "ListViewCell".
class ListViewCellWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ListViewCellWrap);

namespace {

// A cell without its refresh callback is the host's null reference.
void RefreshCellView(ListViewCell* self) {
    if (!self || !self->refreshCell) ZLua::LuaStack::ThrowNullReference();
    self->RefreshCellView();
}

} // namespace

void ListViewCellWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = ListViewCell;
    ClassBuilder<C, Reel::Scrolling::ReelCellView>(state, "ListViewCell")
        .Method<&RefreshCellView>("RefreshCellView")
        .Field<&C::refreshCell>("refreshCell")
        .DelegateConstructor<C::RefreshCell>("RefreshCell")
        .End();
}
