#include "platform/lua/EventToken.h"

#include "platform/lua/Bridge.h"
#include "platform/lua/HostObjects.h"
#include "platform/lua/LuaException.h"

namespace ZLua {

namespace {
int Combine(lua_State* L, int op) {
    EventToken* token = EventToken::At(L, 1);
    if (!token || !token->make) throw InvalidCastException("Specified cast is not valid.");
    EventToken next = *token;
    next.op = op;
    next.delegate = token->make(L, 2);
    HostObjects::PushValue(L, next);
    return 1;
}
int AddBody(lua_State* L) { return Combine(L, EventToken::Add); }
int SubBody(lua_State* L) { return Combine(L, EventToken::Remove); }
} // namespace

void EventToken::Push(lua_State* L, TypeId delegateType, std::shared_ptr<void> (*make)(lua_State*, int)) {
    LuaState* state = LuaState::Get(L);
    ClassInfo& cls = HostObjects::ClassOf<EventToken>(*state);
    if (!cls.registered) {
        cls.registered = true;
        cls.fullName = "EventObject";
        LuaState::PushClassTable(L, cls);
        lua_pushcfunction(L, &Guarded<AddBody>);
        lua_setfield(L, -2, "__add");
        lua_pushcfunction(L, &Guarded<SubBody>);
        lua_setfield(L, -2, "__sub");
        lua_pop(L, 1);
    }
    EventToken token;
    token.delegateType = delegateType;
    token.make = make;
    HostObjects::PushValue(L, token);
}

EventToken* EventToken::At(lua_State* L, int index) {
    ObjectBox* box = LuaStack::ToBox(L, index);
    if (!box || box->cls->type != TypeIdOf<EventToken>()) return nullptr;
    return static_cast<EventToken*>(box->Object());
}

} // namespace ZLua
