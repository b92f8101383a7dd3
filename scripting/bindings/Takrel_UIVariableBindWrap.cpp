#include <memory>
#include <optional>
#include <string>

#include "framework/ui/binding/UIVariableBind.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Takrel.UIVariableBind".
class Takrel_UIVariableBindWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_UIVariableBindWrap);

namespace {

using Takrel::UIVariable;
using Takrel::UIVariableBind;

// A nil or empty name finds nothing.
std::shared_ptr<UIVariable> FindVariable(UIVariableBind* bind, std::optional<std::string> name) {
    if (!bind) ZLua::LuaStack::ThrowNullReference();
    return bind->FindVariable(name.value_or(std::string()));
}

} // namespace

void Takrel_UIVariableBindWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using B = UIVariableBind;
    ClassBuilder<B, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.UIVariableBind")
        .Method<&FindVariable>("FindVariable")
        .Method<&B::BindVariables>("BindVariables")
        .Method<&B::UnbindVariables>("UnbindVariables")
        .Method<&B::RefreshVariableTable>("RefreshVariableTable")
        .Field<&B::binded>("binded")
        .Property<&B::VariableTable>("VariableTable")
        .End();
}
