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
const std::string& Name(const std::optional<std::string>& name) {
    if (!name) throw Zemble::ArgumentNullException("key");
    return *name;
}

// The binding layer refuses a nil or destroyed table before these run.
std::shared_ptr<Takrel::SignalHandle> ListenEvent(UIEventTable* table, std::optional<std::string> name, Takrel::SignalDelegate callback) {
    return table->ListenEvent(Name(name), std::move(callback));
}

void ClearEvent(UIEventTable* table, std::optional<std::string> name) { table->ClearEvent(Name(name)); }

} // namespace

void Takrel_UIEventTableWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<UIEventTable, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.UIEventTable")
        .Method<&ListenEvent>("ListenEvent")
        .Method<&ClearEvent>("ClearEvent")
        .Method<&UIEventTable::ClearAllEvents>("ClearAllEvents")
        .End();
}
