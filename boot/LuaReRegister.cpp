/*
 * Adds two classes to a Lua state through nested module scopes, in which each BeginModule needs
 * its EndModule. Install hands the function to the binding layer, so it has to run before the
 * states that need these classes are created.
 */
#include "boot/LuaReRegister.h"

#include "boot/events/ScriptProfile.h"
#include "platform/engine/core/Object.h"
#include "platform/lua/Bind.h"

namespace {
std::string ObjectName(Zemble::Object* object) { return object->name(); }
void SetObjectName(Zemble::Object* object, std::string name) { object->SetName(std::move(name)); }
// An absent name becomes an empty string, so the sample is still opened and a later end call has
// its partner.
void BeginSample(std::optional<std::string> name) { ScriptProfile::AddProfileBeginSample(name.value_or(std::string())); }
} // namespace

void LuaReRegister::RegisterExtraBindings(ZLua::LuaState& state) {
    state.BeginModule(nullptr);
    state.BeginModule("ZembleEngine");
    ZLua::ClassBuilder<Zemble::Object>(state, "ZembleEngine.Object")
        .Method<&Zemble::Object::GetInstanceID>("GetInstanceID")
        .Property<&ObjectName, &SetObjectName>("name")
        .End();
    // Back to the global module, where ScriptProfile belongs.
    state.EndModule();
    ZLua::ClassBuilder<ScriptProfile>(state, "ScriptProfile")
        .Constructors<ZLua::Ctor<>>()
        .Method<&BeginSample>("AddProfileBeginSample")
        .Method<&ScriptProfile::AddProfileEndSample>("AddProfileEndSample")
        .End();
    state.EndModule();
}

void LuaReRegister::Install() { ZLua::LuaState::SetReRegisterHook(&LuaReRegister::RegisterExtraBindings); }
