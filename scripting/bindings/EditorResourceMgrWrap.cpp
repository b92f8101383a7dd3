/*
 * Publishes the editor resource manager as a static Lua table. Most entries bind directly to its
 * static members. The three load functions defined here accept an extra argument that the manager
 * is not given, and the asynchronous one does no loading at all.
 */
#include "scripting/bindings/EditorResourceMgrWrap.h"

#include <string>

#include "boot/EditorResourceMgr.h"
#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(EditorResourceMgrWrap);

namespace {

// Editor-only loading: every member checks its arguments and gives a fixed answer.
using Mode = Zemble::LoadSceneMode;
// The third argument may be of varying type and is dropped, so it has no influence on which object
// comes back.
Zemble::Object* LoadObject(const std::string& bundle, const std::string& asset, ZLua::Variant) {
    return EditorResourceMgr::LoadObject(bundle, asset);
}
// The load mode has to be passed but is not forwarded: single and additive requests take the same
// path.
bool LoadLevelSync(const std::string& bundle, const std::string& scene, Mode) {
    return EditorResourceMgr::LoadLevelSync(bundle, scene);
}
// The result is null for every bundle, scene and mode, so a script must test it before waiting on
// the operation.
Zemble::AsyncOperation* LoadLevelAsync(const std::string&, const std::string&, Mode) { return nullptr; }

} // namespace

void EditorResourceMgrWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using M = EditorResourceMgr;
    StaticLibraryBuilder(state, "EditorResourceMgr")
        .Method<&M::IsExistsAsset>("IsExistsAsset")
        .Method<&M::LoadGameObject>("LoadGameObject")
        .Method<&LoadObject>("LoadObject")
        .Method<&LoadLevelSync>("LoadLevelSync")
        .Method<&LoadLevelAsync>("LoadLevelAsync")
        .Method<&M::CacheOrginalInstanceMapping>("CacheOrginalInstanceMapping")
        .Method<&M::SweepOriginalInstanceIdMap>("SweepOriginalInstanceIdMap")
        .Method<&M::GetAssetPath>("GetAssetPath")
        .Method<&M::OutputAssetPathMap>("OutputAssetPathMap")
        .Method<&M::IsCanLoadAssetInGameObj>("IsCanLoadAssetInGameObj")
        .End();
}
