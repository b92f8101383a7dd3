/*
 * Makes the root component a Lua class through which scripts restart the game, manage Lua bundles,
 * log warnings and reach the shared instance. Most entries bind directly. Local functions supply
 * omitted arguments for two overloaded calls and find or create the frame-rate sampler.
 */
#include "scripting/bindings/GameRootWrap.h"

#include <string>

#include "boot/GameRoot.h"
#include "devtools/FPSSampler.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(GameRootWrap);

namespace {
// The root's frame-rate sampler, added on first ask (the sampler belongs to the developer
// tools, which stand above start-up).
FPSSampler* GetFPSSampler(GameRoot* root) {
    // The root is used just below to reach its game object, so null has to stop here.
    if (!root) ZLua::LuaStack::ThrowNullReference();
    auto* sampler = root->gameObject()->GetComponent<FPSSampler>();
    // A sampler already on the object is reused, so repeated calls do not stack up components;
    // only the first call without one adds it.
    return sampler ? sampler : root->gameObject()->AddComponent<FPSSampler>();
}
// Defaults of the optional trailing arguments.
void UpdateLogEnableDefault(GameRoot* root) {
    if (!root) ZLua::LuaStack::ThrowNullReference();
    // A call without the flag means off: root:UpdateLogEnable() ends as UpdateLogEnable(false).
    root->UpdateLogEnable(false);
}
// Needs no root, as the target is static. AddLuaWarning("x") is passed on as ("x", "Low").
void AddLuaWarningDefault(const std::string& text) { GameRoot::AddLuaWarning(text, "Low"); }
} // namespace

void GameRootWrap::Register(ZLua::LuaState& state) {
    // Each Overload pairs the short form with the full one under a single Lua name. Instance has
    // no setter.
    ZLua::ClassBuilder<GameRoot, Zemble::ScriptBehaviour>(state, "GameRoot")
        .Method<&GameRoot::Restart>("Restart")
        .Method<&GameRoot::PruneLuaBundles>("PruneLuaBundles")
        .Method<&GameRoot::SetVorpaUserID>("SetVorpaUserID")
        .Method<&GameRoot::SetVorpaSceneID>("SetVorpaSceneID")
        .Overload<"UpdateLogEnable", ZLua::Fn<&UpdateLogEnableDefault>, ZLua::Fn<&GameRoot::UpdateLogEnable>>()
        .Method<&GameRoot::LimitScreenResolution>("LimitScreenResolution")
        .Method<&GameRoot::IsNewEmojiVersion>("IsNewEmojiVersion")
        .Method<&GameRoot::GetFixQueryUrl>("GetFixQueryUrl")
        .Method<&GameRoot::IsLuaFileExist>("IsLuaFileExist")
        .Method<&GameRoot::GetAliasResPath>("GetAliasResPath")
        .Overload<"AddLuaWarning", ZLua::Fn<&AddLuaWarningDefault>, ZLua::Fn<&GameRoot::AddLuaWarning>>()
        .Method<&GetFPSSampler>("GetFPSSampler")
        .Method<&GameRoot::GetEditorTimeStamp>("GetEditorTimeStamp")
        .Method<&GameRoot::GetDebugTrackback>("GetDebugTrackback")
        .Method<&GameRoot::OverrideLuaBundle>("OverrideLuaBundle")
        .StaticProperty<&GameRoot::Instance>("Instance")
        .End();
}
