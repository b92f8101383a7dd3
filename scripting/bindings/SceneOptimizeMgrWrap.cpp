/*
 * Publishes the static scene-quality and culling switches of SceneOptimizeMgr as one Lua class.
 * Most entries bind the host function directly, so a script call goes straight to it.
 * SetCullEnable is the exception: two small adapters give it a one-argument and a two-argument
 * form under the same Lua name.
 */
#include "platform/lua/Bind.h"
#include "scene/SceneOptimizeMgr.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "SceneOptimizeMgr".
class SceneOptimizeMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(SceneOptimizeMgrWrap);

namespace {
// The short form fixes apply to false: SetCullEnable(true) in a script reaches the host as (true,
// false), while SetCullEnable(true, true) goes through CullEnable unchanged.
void CullEnableOnly(bool enable) { SceneOptimizeMgr::SetCullEnable(enable, false); }
void CullEnable(bool enable, bool apply) { SceneOptimizeMgr::SetCullEnable(enable, apply); }
} // namespace

void SceneOptimizeMgrWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using S = SceneOptimizeMgr;
    // A class of static functions; New makes an object of no use of its own.
    ClassBuilder<S>(state, "SceneOptimizeMgr")
        .Method<&S::StaticBatch>("StaticBatch")
        .Method<&S::SetIsLowMaterial>("SetIsLowMaterial")
        .Method<&S::SetMaterialQuality>("SetMaterialQuality")
        .Method<&S::SetCenterPoint>("SetCenterPoint")
        .Method<&S::SetCullDistances>("SetCullDistances")
        .Method<&S::SetCullDistanceFactor>("SetCullDistanceFactor")
        .Method<&S::SetForceCulling>("SetForceCulling")
        .Method<&S::GetIsEnableGPUInstancing>("GetIsEnableGPUInstancing")
        .Method<&S::SetIsEnableGPUInstancing>("SetIsEnableGPUInstancing")
        .Overload<"SetCullEnable", Fn<&CullEnableOnly>, Fn<&CullEnable>>()
        .Method<&S::SetEffectsQualityLevel>("SetEffectsQualityLevel")
        .Method<&S::GetEffectsQualityLevel>("GetEffectsQualityLevel")
        .Method<&S::SetWatersQualityLevel>("SetWatersQualityLevel")
        .Method<&S::GetWatersQualityLevel>("GetWatersQualityLevel")
        .Constructors<Ctor<>>()
        .End();
}
