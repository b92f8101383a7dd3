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
    function_.reset();
    if (self_) self_->Release(0);
    self_.reset();
}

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
    }
    LuaState::PushClassTable(L, shared);
    lua_setmetatable(L, -2);
}
} // namespace detail

} // namespace ZLua
