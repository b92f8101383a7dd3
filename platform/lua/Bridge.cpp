#include "platform/lua/Bridge.h"

#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/ObjectBox.h"

namespace ZLua::detail {

void PushHostError(lua_State* L, const Zemble::Exception& error) {
    if (LuaState* state = LuaState::Get(L)) state->SetLastError(std::current_exception());
    lua_pushstring(L, error.what());
}

void PushVariableError(lua_State* L, const Zemble::Exception& error, int nameIndex) {
    if (LuaState* state = LuaState::Get(L)) state->SetLastError(std::current_exception());
    ObjectBox* box = LuaStack::ToBox(L, 1);
    bool nilSelf = !box || !box->Object() || box->Destroyed();
    if (nilSelf && box && box->cls->kind == ClassKind::Enum) nilSelf = false;
    if (nilSelf) {
        const char* name = lua_tostring(L, nameIndex);
        lua_pushstring(L, LuaStack::NilIndexText(name ? name : "?").c_str());
    } else {
        lua_pushstring(L, error.what());
    }
}

} // namespace ZLua::detail
