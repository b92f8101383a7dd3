#include <memory>
#include <optional>
#include <string>

#include "framework/ui/binding/UIEventTable.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UIEventTable".
class Takrel_UIEventTableWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_UIEventTableWrap);

namespace {

using Takrel::UIEventTable;

// A nil name is refused as the event map refuses a null key (it is not the empty name).
const std::string& Name(UIEventTable* table, const std::optional<std::string>& name) {
    if (!table) ZLua::LuaStack::ThrowNullReference();
    if (!name) throw Zemble::ArgumentNullException("key");
    return *name;
}

std::shared_ptr<Takrel::SignalHandle> ListenEvent(UIEventTable* table, std::optional<std::string> name, Takrel::SignalDelegate callback) {
    return table->ListenEvent(Name(table, name), std::move(callback));
}

void ClearEvent(UIEventTable* table, std::optional<std::string> name) { table->ClearEvent(Name(table, name)); }

} // namespace

void Takrel_UIEventTableWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<UIEventTable, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.UIEventTable")
        .Method<&ListenEvent>("ListenEvent")
        .Method<&ClearEvent>("ClearEvent")
        .Method<&UIEventTable::ClearAllEvents>("ClearAllEvents")
        .End();
}
