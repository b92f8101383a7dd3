#include <memory>
#include <optional>
#include <string>

#include "framework/ui/binding/UIVariableTable.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UIVariableTable".
class Takrel_UIVariableTableWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_UIVariableTableWrap);

namespace {

using Takrel::UIVariable;
using Takrel::UIVariableTable;

// A nil name reaches the look-up, which refuses it.
std::shared_ptr<UIVariable> FindVariable(UIVariableTable* table, std::optional<std::string> name) {
    if (!table) ZLua::LuaStack::ThrowNullReference();
    return table->FindVariable(name ? name->c_str() : nullptr);
}

} // namespace

void Takrel_UIVariableTableWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<UIVariableTable, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.UIVariableTable")
        .Method<&FindVariable>("FindVariable")
        .Field<&UIVariableTable::variables>("variables")
        .End();
}
