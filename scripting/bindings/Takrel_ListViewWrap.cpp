/*
 * Exposes the list view to Lua: drag events, reloading, jumping, its delegates and read access to
 * the active cells. Calls with optional arguments are raw lua_State functions that count the stack
 * themselves, while the drag handlers have typed parameters and leave the conversion to the
 * builder. Either way a null view or null event data raises a null-reference error before the view
 * is touched.
 */
#include "scripting/bindings/Takrel_ListViewWrap.h"

#include <functional>

#include "framework/ui/views/ListView.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_ListViewWrap);

namespace {

using Takrel::ListView;
using ZLua::LuaStack;
using Zemble::EventSystems::PointerEventData;

// Serves the path that needs nothing but the view; the paths with more arguments read them all
// first and test self afterwards.
ListView* Self(lua_State* L) {
    ListView* self = ZLua::StackTraits<ListView*>::Check(L, 1);
    if (!self) LuaStack::ThrowNullReference();
    return self;
}

// Turns the pointer Lua supplies into the reference the view's drag methods take, so null has to
// be stopped here.
PointerEventData& Data(PointerEventData* data) {
    if (!data) LuaStack::ThrowNullReference();
    return *data;
}

void OnBeginDrag(ListView* view, PointerEventData* data) {
    if (!view) LuaStack::ThrowNullReference();
    view->OnBeginDrag(Data(data));
}

void OnEndDrag(ListView* view, PointerEventData* data) {
    if (!view) LuaStack::ThrowNullReference();
    view->OnEndDrag(Data(data));
}

// Chosen by the count alone; nil as the callback reloads without one.
int Reload(lua_State* L) {
    // Self is counted too: view:Reload() arrives with 1 and view:Reload(fn) with 2.
    const int n = lua_gettop(L);
    if (n == 1) {
        Self(L)->Reload();
    } else if (n == 2) {
        // Both arguments are converted before self is tested, so an error in converting the
        // callback comes ahead of the null-reference one.
        ListView* self = ZLua::StackTraits<ListView*>::Check(L, 1);
        std::function<void()> callback = ZLua::StackTraits<std::function<void()>>::Check(L, 2);
        if (!self) LuaStack::ThrowNullReference();
        self->Reload(std::move(callback));
    } else {
        LuaStack::ThrowInvalidMethod(L, "Takrel.ListView", "Reload");
    }
    return 0;
}

// Index, then offset (0) and speed (-1) when given; chosen by the count alone.
int JumpToIndex(lua_State* L) {
    const int n = lua_gettop(L);
    // Also guarantees that slot 2 is there for the index read below.
    if (n < 2 || n > 4) LuaStack::ThrowInvalidMethod(L, "Takrel.ListView", "JumpToIndex");
    ListView* self = ZLua::StackTraits<ListView*>::Check(L, 1);
    int index = ZLua::StackTraits<int>::Check(L, 2);
    // An explicit nil still counts as an argument: view:JumpToIndex(5) has n = 2 and passes (5, 0,
    // -1), but view:JumpToIndex(5, nil) has n = 3 and sends the nil through the float check.
    float offset = n >= 3 ? ZLua::StackTraits<float>::Check(L, 3) : 0.0f;
    float speed = n >= 4 ? ZLua::StackTraits<float>::Check(L, 4) : -1.0f;
    if (!self) LuaStack::ThrowNullReference();
    self->JumpToIndex(index, offset, speed);
    return 0;
}

} // namespace

void Takrel_ListViewWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // The module tree registers the four delegate constructors again in this same table; its
    // entries are the ones scripts reach.
    ClassBuilder<ListView, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.ListView")
        .Method<&OnBeginDrag>("OnBeginDrag")
        .Method<&OnEndDrag>("OnEndDrag")
        .Function<&Reload>("Reload")
        .Function<&JumpToIndex>("JumpToIndex")
        .DelegateConstructor<ListView::RecycleCellDelegate>("RecycleCellDelegate")
        .DelegateConstructor<ListView::GetCellSizeDelegate>("GetCellSizeDelegate")
        .DelegateConstructor<ListView::CellCountDelegate>("CellCountDelegate")
        .DelegateConstructor<ListView::GetCellDelegate>("GetCellDelegate")
        .Field<&ListView::GetCellDel>("GetCellDel")
        .Field<&ListView::CellCountDel>("CellCountDel")
        .Field<&ListView::GetCellSizeDel>("GetCellSizeDel")
        .Field<&ListView::RecycleCellDel>("RecycleCellDel")
        .Property<&ListView::ActiveCellsStartIndex>("ActiveCellsStartIndex")
        .Property<&ListView::ActiveCellsEndIndex>("ActiveCellsEndIndex")
        .Property<&ListView::IsJumping>("IsJumping")
        .Property<&ListView::ActiveCells>("ActiveCells")
        .End();
}
