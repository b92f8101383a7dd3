#include <memory>

#include "platform/engine/base/Delegate.h"
#include "platform/lua/Bind.h"
#include "render/pipeline/frame/QualityBudget.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "QualityBudget".
class QualityBudgetWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(QualityBudgetWrap);

namespace {

using B = QualityBudget;

B& Self(B* b) {
    if (!b) ZLua::LuaStack::ThrowNullReference();
    return *b;
}
// A Lua function arrives as the registry's action delegate, which does nothing once its Lua
// state is closed: the budget keeps its callbacks past a restart.
B::Callback Callback(const Zemble::Delegate<void()>& d) {
    if (!d) return nullptr;
    return [d] { d(); };
}

// The callbacks run inside the call.
std::shared_ptr<B::PayloadHandle> AddPayload(B* b, int32_t priority, int32_t cost, Zemble::Delegate<void()> onEnable,
                                             Zemble::Delegate<void()> onDisable) {
    return Self(b).AddPayload(priority, cost, Callback(onEnable), Callback(onDisable));
}
void RemovePayload(B* b, std::shared_ptr<B::PayloadHandle> handle) {
    if (!handle) ZLua::LuaStack::ThrowNullReference();
    Self(b).RemovePayload(handle);
}
int32_t Budget(B* b) { return Self(b).budget(); }
int32_t Payload(B* b) { return Self(b).payload(); }

int New(lua_State* L) {
    if (lua_gettop(L) != 1) ZLua::LuaStack::ThrowInvalidCtor(L, "QualityBudget");
    const int32_t limit = ZLua::StackTraits<int32_t>::Check(L, 1);
    ZLua::StackTraits<std::shared_ptr<B>>::Push(L, std::make_shared<B>(limit));
    return 1;
}

} // namespace

void QualityBudgetWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<B>(state, "QualityBudget")
        .Method<&AddPayload>("AddPayload")
        .Method<&RemovePayload>("RemovePayload")
        .Method<&B::SetBudget>("SetBudget")
        .Function<&New>("New")
        .Property<&Budget>("Budget")
        .Property<&Payload>("Payload")
        .End();
}
