/*
 * Binds OverrideOrderGroupMgr to Lua as a class derived from its Singleton base. Group members are
 * passed as an interface that Lua values do not carry themselves, so AddToGroup and
 * RemoveFromGroup read the stack by hand and convert the member through a shared helper. The
 * remaining methods bind directly or through a thin null check.
 */
#include <memory>

#include "platform/lua/Bind.h"
#include "platform/ui/Canvas.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/OverrideOrderGroupMgr.h"
#include "ui/UIEffect.h"
#include "ui/UIOverrideOrder.h"

// Lua class "OverrideOrderGroupMgr".
class OverrideOrderGroupMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(OverrideOrderGroupMgrWrap);

namespace {

using M = OverrideOrderGroupMgr;
using ZLua::LuaStack;

// A group member: any bound class that takes a sorting order (nil is none).
IOverrideOrder* Member(lua_State* L, int index) {
    // Nil is handled first so that the callers decide what an absent member means. Two bound
    // classes are recognised, and each typed pointer converts implicitly to the interface; another
    // class that implements IOverrideOrder needs its own branch here, or it ends in the type
    // error.
    if (lua_isnil(L, index)) return nullptr;
    if (ZLua::StackTraits<UIOverrideOrder*>::Test(L, index)) return ZLua::StackTraits<UIOverrideOrder*>::Check(L, index);
    if (ZLua::StackTraits<UIEffect*>::Test(L, index)) return ZLua::StackTraits<UIEffect*>::Check(L, index);
    LuaStack::ThrowTypeError(L, index, "IOverrideOrder");
}

M* Self(lua_State* L) {
    M* self = ZLua::StackTraits<M*>::Check(L, 1);
    if (!self) LuaStack::ThrowNullReference();
    return self;
}

// The count of 2 includes self. A nil member is an error here, unlike in RemoveFromGroup, and the
// canvas returned by the manager is handed to the script.
int AddToGroup(lua_State* L) {
    LuaStack::CheckArgCount(L, 2);
    M* self = Self(L);
    IOverrideOrder* member = Member(L, 2);
    if (!member) LuaStack::ThrowNullReference();
    ZLua::StackTraits<Zemble::Canvas*>::Push(L, self->AddToGroup(member));
    return 1;
}

// A nil canvas or member turns the call into a no-op, but self must still be valid and the
// arguments must still have the right types, since those checks run first.
int RemoveFromGroup(lua_State* L) {
    LuaStack::CheckArgCount(L, 3);
    M* self = Self(L);
    Zemble::Canvas* canvas = ZLua::StackTraits<Zemble::Canvas*>::Check(L, 2);
    IOverrideOrder* member = Member(L, 3);
    if (canvas && member) self->RemoveFromGroup(canvas, member);
    return 0;
}

// A nil canvas is ignored, while a nil manager raises the null reference error.
void SetGroupCanvasDirty(M* self, Zemble::Canvas* canvas) {
    if (!self) LuaStack::ThrowNullReference();
    if (canvas) self->SetGroupCanvasDirty(canvas);
}

// A fresh manager, not the process-wide one.
int New(lua_State* L) {
    if (lua_gettop(L) != 0) LuaStack::ThrowInvalidCtor(L, "OverrideOrderGroupMgr");
    ZLua::HostObjects::Push<M>(L, std::make_shared<M>());
    return 1;
}

} // namespace

void OverrideOrderGroupMgrWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<M, Takrel::Singleton<M>>(state, "OverrideOrderGroupMgr")
        .Method<&M::OnGameStartup>("OnGameStartup")
        .Method<&M::OnGameStop>("OnGameStop")
        .Method<&M::SetGroupCanvasOrderInterval>("SetGroupCanvasOrderInterval")
        .Function<&AddToGroup>("AddToGroup")
        .Function<&RemoveFromGroup>("RemoveFromGroup")
        .Method<&SetGroupCanvasDirty>("SetGroupCanvasDirty")
        .Method<&M::Update>("Update")
        .Function<&New>("New")
        .Property<&M::GroupCanvasOrderInterval>("GroupCanvasOrderInterval")
        .End();
}
