#include "scripting/bindings/Takrel_AssetIDWrap.h"

#include <optional>
#include <string>

#include "framework/assets/AssetID.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_AssetIDWrap);

namespace {

using Takrel::AssetID;
AssetID Parse(const std::string& text) { return AssetID::Parse(text); }
AssetID GetEmpty() { return AssetID::Empty; }

// New with no arguments is the record whose three names are null; with two, the names
// (nil stays null) and an empty GUID.
int NewAssetID(lua_State* L) {
    using ZLua::LuaStack;
    const int n = lua_gettop(L);
    if (n == 0) {
        ZLua::StackTraits<AssetID>::Push(L, AssetID());
        return 1;
    }
    if (n != 2) LuaStack::ThrowInvalidCtor(L, "Takrel.AssetID");
    std::optional<std::string> bundle = LuaStack::CheckNullableString(L, 1);
    std::optional<std::string> asset = LuaStack::CheckNullableString(L, 2);
    AssetID id{std::string(), std::string()};
    id.SetBundleName(std::move(bundle));
    id.SetAssetName(std::move(asset));
    ZLua::StackTraits<AssetID>::Push(L, id);
    return 1;
}

} // namespace

void Takrel_AssetIDWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // A value record: members work on the copy the Lua value holds, so setters and methods
    // change that value itself.
    ClassBuilder<AssetID, void, NilAsFalse>(state, "Takrel.AssetID")
        .Method<&Parse>("Parse")
        .Method<&AssetID::GetAssetPath>("GetAssetPath")
        .ToString()
        .Method<&AssetID::Equals>("Equals")
        .Method<&AssetID::GetHashCode>("GetHashCode")
        .Function<&NewAssetID>("New")
        .StaticProperty<&GetEmpty>("Empty")
        .Property<&AssetID::BundleNameField, &AssetID::SetBundleName>("BundleName")
        .Property<&AssetID::AssetNameField, &AssetID::SetAssetName>("AssetName")
        .Property<&AssetID::IsEmpty>("IsEmpty")
        .End();
}
