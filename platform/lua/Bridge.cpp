#include "platform/lua/Bridge.h"

#include <string>

#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/ObjectBox.h"

namespace ZLua::detail {

namespace {
// The last error keeps the exception and the Lua stack where it happened.
void Record(lua_State* L) {
    LuaState* state = LuaState::Get(L);
    if (!state) return;
    state->SetLastError(std::current_exception());
    luaL_traceback(L, L, nullptr, 1);
    state->SetLastErrorStack(lua_tostring(L, -1) ? lua_tostring(L, -1) : "");
    lua_pop(L, 1);
}
} // namespace

void PushHostError(lua_State* L, const std::exception& error) {
    Record(L);
    lua_pushstring(L, error.what());
}

void PushVariableError(lua_State* L, const std::exception& error, int nameIndex) {
    Record(L);
    ObjectBox* box = LuaStack::ToBox(L, 1);
    bool nilSelf = !box || !box->Object() || box->Destroyed();
    if (nilSelf && box && box->cls->kind == ClassKind::Enum) nilSelf = false;
    if (nilSelf) {
        const char* name = lua_tostring(L, nameIndex);
        lua_pushstring(L, LuaStack::NilIndexText(name ? name : "?").c_str());
    } else {
        // A setter runs from the indexing metamethod, where Lua knows no function name: an
        // argument error names the member instead of '?'.
        std::string text = error.what();
        const char* name = lua_tostring(L, nameIndex);
        const std::string unnamed = " to '?' (";
        if (name && text.rfind("bad argument #", 0) == 0) {
            if (size_t at = text.find(unnamed); at != std::string::npos) text.replace(at, unnamed.size(), std::string(" to '") + name + "' (");
        }
        lua_pushstring(L, text.c_str());
    }
}

} // namespace ZLua::detail
