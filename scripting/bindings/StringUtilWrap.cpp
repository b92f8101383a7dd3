/*
 * Publishes three string helpers as a static Lua table; there is no object behind it, so a
 * script's first argument is already the function's first parameter.
 */
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/StringUtil.h"

// Lua class "StringUtil".
class StringUtilWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(StringUtilWrap);

void StringUtilWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    StaticLibraryBuilder(state, "StringUtil")
        .Method<&StringUtil::GetCharacterCount>("GetCharacterCount")
        .Method<&StringUtil::Substring>("Substring")
        .Method<&StringUtil::LastIndexOf>("LastIndexOf")
        .End();
}
