#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "scripting/registry/BridgeValues.h"
#include "ui/UIDrag.h"

// Lua class "UIDrag".
class UIDragWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIDragWrap);

namespace {

using Zemble::EventSystems::PointerEventData;

UIDrag* Self(lua_State* L) {
    UIDrag* self = ZLua::StackTraits<UIDrag*>::Check(L, 1);
    return self;
}

// Any Lua value; the same value comes back (a table as that very table).
int SetDragData(lua_State* L) {
    ZLua::LuaStack::CheckArgCount(L, 2);
    UIDrag* self = Self(L);
    std::any data = Takrel::Bridge::ReadAny(L, 2);
    if (!self) ZLua::LuaStack::ThrowNullReference();
    self->SetDragData(std::move(data));
    return 0;
}

int GetDragData(lua_State* L) {
    ZLua::LuaStack::CheckArgCount(L, 1);
    UIDrag* self = Self(L);
    if (!self) ZLua::LuaStack::ThrowNullReference();
    Takrel::Bridge::PushAny(L, self->GetDragData());
    return 1;
}

// The pointer record may be nil: begin and end ignore it, drag needs it only while dragging is
// allowed, drop always reads its dragged object.
void OnBeginDrag(UIDrag* self, PointerEventData* data) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    PointerEventData none;
    self->OnBeginDrag(data ? *data : none);
}
void OnEndDrag(UIDrag* self, PointerEventData* data) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    PointerEventData none;
    self->OnEndDrag(data ? *data : none);
}
void OnDrag(UIDrag* self, PointerEventData* data) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    if (!data) {
        if (self->isCanDrag) ZLua::LuaStack::ThrowNullReference();
        return;
    }
    self->OnDrag(*data);
}
void OnDrop(UIDrag* self, PointerEventData* data) {
    if (!self || !data) ZLua::LuaStack::ThrowNullReference();
    self->OnDrop(*data);
}

} // namespace

void UIDragWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using D = UIDrag;
    ClassBuilder<D, Zemble::ScriptBehaviour>(state, "UIDrag")
        .Function<&SetDragData>("SetDragData")
        .Function<&GetDragData>("GetDragData")
        .Method<&D::SetIsCanDrag>("SetIsCanDrag")
        .Method<&D::SetIsCanDrop>("SetIsCanDrop")
        .Method<&D::ListenBeginDragCallback>("ListenBeginDragCallback")
        .Method<&D::UnListenBeginDragCallback>("UnListenBeginDragCallback")
        .Method<&D::ListenEndDragCallback>("ListenEndDragCallback")
        .Method<&D::UnListenEndDragCallback>("UnListenEndDragCallback")
        .Method<&D::ListenDropCallback>("ListenDropCallback")
        .Method<&D::UnListenDropCallback>("UnListenDropCallback")
        .Method<&OnBeginDrag>("OnBeginDrag")
        .Method<&OnDrag>("OnDrag")
        .Method<&OnEndDrag>("OnEndDrag")
        .Method<&OnDrop>("OnDrop")
        .Method<&D::Resume>("Resume")
        .DelegateConstructor<D::DropCallBackAction>("DropCallBackAction")
        .End();
}
