#include "platform/lua/LuaDelegate.h"

#include "platform/lua/Metamethods.h"

namespace ZLua {

bool LuaDelegate::IsNone() const {
    bool fn = function_ && function_->Reference() > 0;
    bool self = self_ && self_->Reference() > 0;
    return !fn && !self;
}

void LuaDelegate::Release() {
    boundMethod.reset();
    if (function_) function_->Release(1);
    if (running_ > 0 && function_) retired_ = std::move(function_);
    function_.reset();
    if (self_) self_->Release(0);
    self_.reset();
}

void LuaDelegate::DropRetired() { retired_.reset(); }

bool LuaDelegate::Equals(const LuaDelegate& other) const {
    if (this == &other) return true;
    return LuaRef::Same(function_.get(), other.function_.get()) && LuaRef::Same(self_.get(), other.self_.get()) &&
           function_ && function_->Reference() > 0;
}

LuaFunction& LuaDelegate::Begin() {
    if (!function_) throw Zemble::NullReferenceException(LuaStack::NullReferenceText());
    function_->BeginPCall();
    if (withSelf_) {
        if (self_ && self_->IsAlive()) {
            self_->Push(function_->L());
            function_->CountPushed();
        } else {
            function_->PushNil();
        }
    }
    return *function_;
}

namespace detail {
namespace {
struct DelegateTag {};

// The shared metatable's + and -: dispatched to the delegate type of the host operand.
int Arith(lua_State* L, bool add) {
    ObjectBox* box = LuaStack::ToBox(L, 1);
    if (!box) box = LuaStack::ToBox(L, 2);
    int (*op)(lua_State*) = box ? (add ? box->cls->delegateAdd : box->cls->delegateSub) : nullptr;
    if (!op) return luaL_error(L, "attempt to perform arithmetic on a delegate that does not combine");
    return op(L);
}
int ArithAdd(lua_State* L) { return Arith(L, true); }
int ArithSub(lua_State* L) { return Arith(L, false); }

// The shared metatable's ==: each read of a delegate field pushes a new box, so two boxes are
// equal when they hold equal delegates of one type (Lua asks only when they are not the same box).
int Equal(lua_State* L) {
    ObjectBox* a = LuaStack::ToBox(L, 1);
    ObjectBox* b = LuaStack::ToBox(L, 2);
    bool same = a && b && a->cls == b->cls && a->cls->delegateEquals && a->Object() && b->Object() &&
                a->cls->delegateEquals(a->Object(), b->Object());
    lua_pushboolean(L, same);
    return 1;
}
} // namespace

void PushDelegateBox(lua_State* L, ClassInfo& cls, std::shared_ptr<void> copy, void* pointer) {
    LuaState* state = LuaState::Get(L);
    ObjectBox* box = HostObjects::NewBox(L, *state, cls, pointer, nullptr);
    box->Emplace<SharedHolder>(std::move(copy));
    // Every delegate value carries the one delegate metatable, whatever its type.
    ClassInfo& shared = state->Class(TypeIdOf<DelegateTag>());
    if (shared.luaName != "Delegate") {
        shared.luaName = "Delegate";
        shared.fullName = "System.Delegate";
        shared.kindKnown = true;
        LuaState::PushClassTable(L, shared);
        lua_pushcfunction(L, ArithAdd);
        lua_setfield(L, -2, "__add");
        lua_pushcfunction(L, ArithSub);
        lua_setfield(L, -2, "__sub");
        lua_pushcfunction(L, Equal);
        lua_setfield(L, -2, "__eq");
        lua_pop(L, 1);
    }
    LuaState::PushClassTable(L, shared);
    lua_setmetatable(L, -2);
}
} // namespace detail

} // namespace ZLua
