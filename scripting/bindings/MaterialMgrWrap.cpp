#include "render/materials/MaterialMgr.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "MaterialMgr".
class MaterialMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(MaterialMgrWrap);

void MaterialMgrWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using M = MaterialMgr;
    ClassBuilder<M, Takrel::Singleton<MaterialMgr>>(state, "MaterialMgr")
        .Method<&M::OnGameStartup>("OnGameStartup")
        .Method<&M::IsArtEdit>("IsArtEdit")
        .Method<&M::IsNeedSyncMaterial>("IsNeedSyncMaterial")
        .Method<&M::OnGameStop>("OnGameStop")
        .Method<&M::Update>("Update")
        .Method<&M::RegisterSyncMaterials>("RegisterSyncMaterials")
        .Method<&M::UnRegisterSyncMaterials>("UnRegisterSyncMaterials")
        .Method<&M::GetClonedMaterials>("GetClonedMaterials")
        .Method<&M::GetSharedMaterials>("GetSharedMaterials")
        .Method<&M::ResumeSharedMaterials>("ResumeSharedMaterials")
        .Method<&M::SetSharedMaterial>("SetSharedMaterial")
        .Method<&M::SetSharedMaterials>("SetSharedMaterials")
        .Method<&M::ResumeMaterialsKeywordsAndRenderQueue>("ResumeMaterialsKeywordsAndRenderQueue")
        .Method<&M::GetClonedMaterial>("GetClonedMaterial")
        .Method<&M::GetSharedMaterial>("GetSharedMaterial")
        .Constructors<Ctor<>>()
        .End();
}
