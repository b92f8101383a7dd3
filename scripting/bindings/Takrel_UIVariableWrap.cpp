#include <any>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/ui/binding/UIVariable.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaInt64.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UIVariable".
class Takrel_UIVariableWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_UIVariableWrap);

namespace {

using Takrel::AssetID;
using Takrel::UIVariable;
using Takrel::UIVariableType;
using ZLua::LuaStack;

UIVariable* Self(lua_State* L) {
    UIVariable* self = ZLua::StackTraits<UIVariable*>::Check(L, 1);
    if (!self) LuaStack::ThrowNullReference();
    return self;
}

// A whole Lua number for an Integer variable goes to the 64-bit form: through a 32-bit float it
// would keep only 24 bits (16777217 would store 16777216). Other numbers take the float form.
bool TakesInteger(const UIVariable& v, double d) {
    return v.Type() == UIVariableType::Integer && std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 &&
           d < 9223372036854775808.0;
}

// InitValue and SetValue: boolean, number, 64-bit integer, string, tested in that order.
template <bool Init>
int ValueBody(lua_State* L) {
    const char* member = Init ? "InitValue" : "SetValue";
    if (lua_gettop(L) != 2) LuaStack::ThrowInvalidMethod(L, "Takrel.UIVariable", member);
    auto apply = [](UIVariable* v, auto value) {
        if constexpr (Init) v->InitValue(value);
        else v->SetValue(value);
    };
    const int type = lua_type(L, 2);
    if (type == LUA_TBOOLEAN) {
        apply(Self(L), lua_toboolean(L, 2) != 0);
    } else if (type == LUA_TNUMBER) {
        UIVariable* v = Self(L);
        double d = lua_tonumber(L, 2);
        if (TakesInteger(*v, d)) apply(v, static_cast<std::int64_t>(d));
        else apply(v, LuaStack::ToFloat(d));
    } else if (ZLua::LuaInt64::IsInt64(L, 2)) {
        apply(Self(L), static_cast<std::int64_t>(ZLua::LuaInt64::Bits(L, 2)));
    } else if (ZLua::StackTraits<std::optional<std::string>>::Test(L, 2)) {
        UIVariable* v = Self(L);
        apply(v, ZLua::StackTraits<std::optional<std::string>>::Get(L, 2));
    } else {
        LuaStack::ThrowInvalidMethod(L, "Takrel.UIVariable", member);
    }
    return 0;
}

int NewBody(lua_State* L) {
    if (lua_gettop(L) != 0) LuaStack::ThrowInvalidCtor(L, "Takrel.UIVariable");
    ZLua::HostObjects::Push<UIVariable>(L, std::make_shared<UIVariable>());
    return 1;
}

// The value of the variable's kind, by its run-time kind; nil for a kind outside the five.
int ValueObjectBody(lua_State* L) {
    UIVariable* v = ZLua::bind::VariableSelf<UIVariable>(L, false);
    std::any value = v->ValueObject();
    if (auto* b = std::any_cast<bool>(&value)) lua_pushboolean(L, *b);
    else if (auto* i = std::any_cast<std::int64_t>(&value)) ZLua::LuaInt64::Push(L, *i);
    else if (auto* f = std::any_cast<float>(&value)) lua_pushnumber(L, *f);
    else if (auto* s = std::any_cast<std::optional<std::string>>(&value)) ZLua::StackTraits<std::optional<std::string>>::Push(L, *s);
    else if (auto* a = std::any_cast<AssetID>(&value)) ZLua::StackTraits<AssetID>::Push(L, *a);
    else lua_pushnil(L);
    return 1;
}

// A variable without a name reads as nil.
std::optional<std::string> NameOf(UIVariable* v) {
    if (v->name.empty()) return std::nullopt;
    return v->name;
}

} // namespace

void Takrel_UIVariableWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using V = UIVariable;
    ClassBuilder<V, void, NilAsFalse> b(state, "Takrel.UIVariable");
    b.Method<&V::GetBoolean>("GetBoolean")
        .Method<&V::GetInteger>("GetInteger")
        .Method<&V::GetFloat>("GetFloat")
        .Method<&V::GetString>("GetString")
        .Method<&V::GetAsset>("GetAsset")
        .Method<&V::InitBoolean>("InitBoolean")
        .Method<&V::InitInteger>("InitInteger")
        .Method<&V::InitFloat>("InitFloat")
        .Method<&V::InitString>("InitString")
        .Method<&V::SetBoolean>("SetBoolean")
        .Method<&V::SetInteger>("SetInteger")
        .Method<&V::SetFloat>("SetFloat")
        .Method<&V::SetString>("SetString")
        .Function<&ValueBody<true>>("InitValue")
        .Function<&ValueBody<false>>("SetValue")
        .Overload<"SetAsset", Fn<static_cast<void (V::*)(const AssetID&)>(&V::SetAsset), NilAsFalse>,
                  Fn<static_cast<void (V::*)(const std::string&, const std::string&)>(&V::SetAsset), NilAsFalse>>()
        .Method<&V::ResetAsset>("ResetAsset")
        .Function<&NewBody>("New")
        .Property<&NameOf>("Name")
        .Property<&V::Type>("Type");
    state.RegVar("ValueObject", &GuardedGetter<&ValueObjectBody>, nullptr);
    b.Event<&V::OnValueChanged>("OnValueChanged").Event<&V::OnValueInitialized>("OnValueInitialized").End();
}
