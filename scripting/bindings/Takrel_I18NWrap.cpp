/*
 * Brings text translation to Lua: loading message catalogs, choosing the language, listening for
 * its change and looking up strings. The look-ups work on the raw Lua stack because they accept
 * any number of trailing values. Each checks its fixed parameters, reads them, and calls the plain
 * I18N function or, with extra values, the formatting one. The class declaration here must match
 * the header's.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ui/display/I18N.h"
#include "framework/ui/display/I18NCatalog.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua static library "I18N".
class Takrel_I18NWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_I18NWrap);

namespace {

using Takrel::I18N;

void LoadMO(std::vector<uint8_t> bytes) { I18N::LoadMO(bytes); }

// A Lua value as a format argument: numbers as doubles, texts, booleans, nil as null,
// anything else (the 64-bit values, host objects) by its text form.
Zemble::FormatArg ToFormatArg(lua_State* L, int i) {
    // Every Lua number takes the double path, so 5 becomes 5.0 before formatting.
    switch (lua_type(L, i)) {
    case LUA_TNIL: return Zemble::FormatArg(nullptr);
    case LUA_TBOOLEAN: return Zemble::FormatArg(lua_toboolean(L, i) != 0);
    case LUA_TNUMBER: return Zemble::FormatArg(static_cast<double>(lua_tonumber(L, i)));
    case LUA_TSTRING: {
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        // Copied by length, so a zero byte inside the text does not cut it short.
        return Zemble::FormatArg(std::string(s, n));
    }
    default: break;
    }
    std::string text;
    // luaL_callmeta pushes a result only when the metamethod exists, hence the pop in this branch
    // alone. A result that is not a string or number leaves the text empty.
    if (luaL_callmeta(L, i, "__tostring")) {
        size_t n = 0;
        const char* s = lua_tolstring(L, -1, &n);
        if (s) text.assign(s, n);
        lua_pop(L, 1);
    } else {
        // A value without __tostring is shown by its type name, for example "table".
        text = luaL_typename(L, i);
    }
    return Zemble::FormatArg(std::move(text));
}

// The look-ups: exactly the fixed parameters never format; more values are all format
// arguments, in order; anything else is the method's error.
template <int K>
bool FixedFit(lua_State* L, const bool (&isCount)[K]) {
    for (int p = 0; p < K; ++p) {
        const bool ok = isCount[p] ? ZLua::StackTraits<int64_t>::Test(L, p + 1) : ZLua::StackTraits<std::string>::Test(L, p + 1);
        // A missing argument is refused explicitly. GetPluralString with two texts fails at p = 2,
        // where index 3 is empty. Values beyond K are not examined here.
        if (!ok || lua_isnone(L, p + 1)) return false;
    }
    return true;
}

std::vector<Zemble::FormatArg> Rest(lua_State* L, int from) {
    std::vector<Zemble::FormatArg> args;
    // The top is read again on each pass, so ToFormatArg must leave the stack as it found it. A
    // trailing nil counts: GetString(text, 5, nil) has top 3 and gives 5.0 and null.
    for (int i = from; i <= lua_gettop(L); ++i) args.push_back(ToFormatArg(L, i));
    return args;
}

std::string Text(lua_State* L, int i) { return ZLua::StackTraits<std::string>::Check(L, i); }
int64_t Count(lua_State* L, int i) { return ZLua::StackTraits<int64_t>::Check(L, i); }

// Pushed by length, so the whole string reaches Lua even with zero bytes inside.
void Result(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

int GetString(lua_State* L) {
    static const bool kinds[1] = {false};
    if (!FixedFit<1>(L, kinds)) ZLua::LuaStack::ThrowInvalidMethod(L, "Takrel.I18N", "GetString");
    const std::string text = Text(L, 1);
    // The choice rests on the argument count, not on the text, so even one explicit nil after the
    // text selects the formatting call.
    if (lua_gettop(L) == 1) Result(L, I18N::GetString(text));
    else Result(L, I18N::GetString(text, Rest(L, 2)));
    return 1;
}

int GetPluralString(lua_State* L) {
    static const bool kinds[3] = {false, false, true};
    if (!FixedFit<3>(L, kinds)) ZLua::LuaStack::ThrowInvalidMethod(L, "Takrel.I18N", "GetPluralString");
    const std::string text = Text(L, 1), plural = Text(L, 2);
    const int64_t n = Count(L, 3);
    // The count at index 3 is not part of the format values. With ("apple", "apples", 3, 3) the
    // first 3 is n and the second becomes the only format argument.
    if (lua_gettop(L) == 3) Result(L, I18N::GetPluralString(text, plural, n));
    else Result(L, I18N::GetPluralString(text, plural, n, Rest(L, 4)));
    return 1;
}

int GetParticularString(lua_State* L) {
    static const bool kinds[2] = {false, false};
    if (!FixedFit<2>(L, kinds)) ZLua::LuaStack::ThrowInvalidMethod(L, "Takrel.I18N", "GetParticularString");
    const std::string context = Text(L, 1), text = Text(L, 2);
    if (lua_gettop(L) == 2) Result(L, I18N::GetParticularString(context, text));
    else Result(L, I18N::GetParticularString(context, text, Rest(L, 3)));
    return 1;
}

int GetParticularPluralString(lua_State* L) {
    // The flags follow the Lua argument order: context, singular and plural are texts, and the
    // fourth is the count. The 4 in the test and the 5 passed to Rest must move with them.
    static const bool kinds[4] = {false, false, false, true};
    if (!FixedFit<4>(L, kinds)) ZLua::LuaStack::ThrowInvalidMethod(L, "Takrel.I18N", "GetParticularPluralString");
    const std::string context = Text(L, 1), text = Text(L, 2), plural = Text(L, 3);
    const int64_t n = Count(L, 4);
    if (lua_gettop(L) == 4) Result(L, I18N::GetParticularPluralString(context, text, plural, n));
    else Result(L, I18N::GetParticularPluralString(context, text, plural, n, Rest(L, 5)));
    return 1;
}

} // namespace

void Takrel_I18NWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // The catalog table scripts assign to Catalog: a data asset that reaches Lua from a
    // template's name table, so it needs a class of its own to pass the setter's check.
    ClassBuilder<Takrel::I18NCatalog, Zemble::ScriptableObject>(state, "Takrel.I18NCatalog").End();
    // The four look-ups use Function because they read the stack and push results themselves; the
    // Method entries have typed C++ parameters instead.
    StaticLibraryBuilder(state, "Takrel.I18N")
        .Method<&I18N::ListenLanguageChanged>("ListenLanguageChanged")
        .Method<&I18N::UnlistenLanguageChanged>("UnlistenLanguageChanged")
        .Method<&LoadMO>("LoadMO")
        .Function<&GetString>("GetString")
        .Function<&GetPluralString>("GetPluralString")
        .Function<&GetParticularString>("GetParticularString")
        .Function<&GetParticularPluralString>("GetParticularPluralString")
        .StaticProperty<&I18N::Catalog, &I18N::SetCatalog>("Catalog")
        .StaticProperty<&I18N::Language, &I18N::SetLanguage>("Language")
        .End();
}
