#include <optional>
#include <string>
#include <vector>

#include "framework/ui/binding/UINameTable.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UINameTable".
class Takrel_UINameTableWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_UINameTableWrap);

namespace {

using Takrel::BindPair;
using Takrel::UINameTable;
using ZLua::LuaStack;

UINameTable* Check(UINameTable* table) {
    if (!table) LuaStack::ThrowNullReference();
    return table;
}

// A nil name reaches the map, which refuses it.
Zemble::Object* Find(UINameTable* table, std::optional<std::string> name) { return Check(table)->Find(name ? name->c_str() : nullptr); }

bool Add(UINameTable* table, std::optional<std::string> name, Zemble::GameObject* widget) {
    Check(table);
    if (!name) throw Zemble::ArgumentNullException("key");
    return table->Add(*name, widget);
}

// The bind list, or nil once the map has been built.
int GetBinds(lua_State* L) {
    UINameTable* table = ZLua::bind::VariableSelf<UINameTable>(L, false);
    if (!table->binds) lua_pushnil(L);
    else ZLua::StackTraits<std::vector<BindPair>>::Push(L, *table->binds);
    return 1;
}

int SetBinds(lua_State* L) {
    UINameTable* table = ZLua::bind::VariableSelf<UINameTable>(L, false);
    if (lua_isnil(L, 2)) table->binds.reset();
    else table->binds = ZLua::StackTraits<std::vector<BindPair>>::Check(L, 2);
    return 0;
}

// The host map itself (built first when needed): scripts only hold and pass it.
int GetLookup(lua_State* L) {
    UINameTable* table = ZLua::bind::VariableSelf<UINameTable>(L, false);
    const UINameTable::Map& map = table->Lookup();
    ZLua::HostObjects::Push<UINameTable::Map>(L, const_cast<UINameTable::Map*>(&map));
    return 1;
}

} // namespace

void Takrel_UINameTableWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<UINameTable, Zemble::ScriptBehaviour, NilAsFalse> b(state, "Takrel.UINameTable");
    b.Method<&Find>("Find").Method<&Add>("Add");
    state.RegVar("binds", &GuardedGetter<&GetBinds>, &GuardedSetter<&SetBinds>);
    state.RegVar("Lookup", &GuardedGetter<&GetLookup>, nullptr);
    b.End();
}
