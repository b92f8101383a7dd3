/*
 * Exposes the quality configuration to Lua: its instance, the current quality level, change
 * listeners and the lookup of single levels. Lookups go through two bridges, by index and by name,
 * joined under the one Lua name GetLevel. New builds a separate configuration, while Instance
 * returns the shared one.
 */
#include <string>

#include "render/materials/QualityConfig.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "QualityConfig".
class Takrel_QualityConfigWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_QualityConfigWrap);

namespace {

// A level has no Lua class: scripts hold it and hand it back.
QualityLevel* LevelByIndex(QualityConfig* config, int index) {
    if (!config) ZLua::LuaStack::ThrowNullReference();
    // GetLevel returns a pointer to const; the cast only gives it the non-const type this bridge
    // returns.
    return const_cast<QualityLevel*>(config->GetLevel(index));
}
QualityLevel* LevelByName(QualityConfig* config, std::string name) {
    if (!config) ZLua::LuaStack::ThrowNullReference();
    return const_cast<QualityLevel*>(config->GetLevel(name));
}

int New(lua_State* L) {
    // Called with a dot: New() has a count of 0, while a colon call would add the table as an
    // argument and be refused.
    if (lua_gettop(L) != 0) ZLua::LuaStack::ThrowInvalidCtor(L, "Takrel.QualityConfig");
    ZLua::StackTraits<QualityConfig*>::Push(L, QualityConfig::Create({}));
    // The number of results left on the Lua stack, here the new object.
    return 1;
}

QualityConfig* Instance() { return QualityConfig::Instance(); }

} // namespace

void Takrel_QualityConfigWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = QualityConfig;
    // QualityLevel is overloaded in C++, so the cast below picks the getter without parameters
    // that returns int.
    ClassBuilder<C, Zemble::ScriptableObject, NilAsFalse>(state, "Takrel.QualityConfig")
        .Method<&C::OnGameStop>("OnGameStop")
        .Method<&C::GetMaxQualityLevel>("GetMaxQualityLevel")
        .Method<&C::ClearInstance>("ClearInstance")
        .Method<&C::ListenQualityChanged>("ListenQualityChanged")
        .Method<&C::UnlistenQualtiy>("UnlistenQualtiy")
        .Method<&C::GetLevelCount>("GetLevelCount")
        // The integer test comes first: a number picks the index, only then a string the name.
        .Overload<"GetLevel", Fn<&LevelByIndex, NilAsFalse>, Fn<&LevelByName, NilAsFalse>>()
        .Function<&New>("New")
        .StaticProperty<&Instance>("Instance")
        .StaticProperty<static_cast<int (*)()>(&C::QualityLevel), &C::SetQualityLevel>("QualityLevel")
        .End();
}
