#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/lua/Bind.h"
#include "render/modules/AssetMaskFlag.h"
#include "render/modules/RenderCullingItem.h"
#include "render/modules/SRPEffect.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Vesk.Rendering.SRP.Modules.SRPEffect".
class Vesk_Rendering_SRP_Modules_SRPEffectWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Vesk_Rendering_SRP_Modules_SRPEffectWrap);

namespace {

using namespace Vesk::Rendering::SRP::Modules;
using Vesk::Rendering::SRP::SRPQualityLevel;
using E = SRPEffect;

E& Self(E* e) {
    if (!e) ZLua::LuaStack::ThrowNullReference();
    return *e;
}

// The mask and flags cross as enum values of their own types, as on the actor.
AssetMaskFlag GetMask(E* e) { return AssetMaskFlag(e->assetMask); }
void SetMask(E* e, AssetMaskFlag mask) { e->assetMask = int32_t(mask); }
E::CullingFlag GetCulling(E* e) { return E::CullingFlag(e->cullingFlag); }
void SetCulling(E* e, E::CullingFlag flag) { e->cullingFlag = int32_t(flag); }

int32_t SetQualityLevel(E* e, SRPQualityLevel level) { return Self(e).SetQualityLevel(int32_t(level)); }

// The records are not read by these two steps: a nil one stands for an empty record.
int32_t TryCalcBounds(E* e, EffectSetting* setting) {
    static const EffectSetting none;
    return Self(e).TryCalcBounds(setting ? *setting : none);
}
int32_t TryEnableCulling(E* e, EffectSetting* setting) {
    static const EffectSetting none;
    return Self(e).TryEnableCulling(setting ? *setting : none);
}
int32_t UpdateQualityLod(E* e, EffectSetting* setting, Zemble::Vector3 viewer, SRPQualityLevel level) {
    E& self = Self(e);
    if (!self.IsQualityLodActive()) return 0;
    if (!setting) ZLua::LuaStack::ThrowNullReference();
    return self.UpdateQualityLod(*setting, viewer, int32_t(level));
}
int32_t OnCullingInvoke(E* e, bool visible, int32_t index) { return Self(e).OnCullingInvoke(visible, index); }

} // namespace

void Vesk_Rendering_SRP_Modules_SRPEffectWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<E, Zemble::ScriptBehaviour>(state, "Vesk.Rendering.SRP.Modules.SRPEffect")
        .Lifecycle<LifecycleStep::Awake>()
        .Lifecycle<LifecycleStep::Start>()
        .Lifecycle<LifecycleStep::OnDestroy>()
        .Lifecycle<LifecycleStep::OnEnable>()
        .Lifecycle<LifecycleStep::OnDisable>()
        .Method<&E::SetDirtyCulling>("SetDirtyCulling")
        .Method<&E::TryCreateRenderingFlags>("TryCreateRenderingFlags")
        .Method<&E::SetOverrideCalcRenderingFlag>("SetOverrideCalcRenderingFlag")
        .Method<&E::SetOverrideQualityLevel>("SetOverrideQualityLevel")
        .Method<&E::SetForceRendereringOff>("SetForceRendereringOff")
        .Method<&SetQualityLevel>("SetQualityLevel")
        .Method<&E::UpdateRendererOrder>("UpdateRendererOrder")
        .Method<&TryCalcBounds>("TryCalcBounds")
        .Method<&TryEnableCulling>("TryEnableCulling")
        .Method<&E::TryDisableCulling>("TryDisableCulling")
        .Method<&OnCullingInvoke>("OnCullingInvoke")
        .Method<&UpdateQualityLod>("UpdateQualityLod")
        .Method<&E::TryDisableQualityLod>("TryDisableQualityLod")
        .Method<&E::SetGlobalCullingEnabled>("SetGlobalCullingEnabled")
        .Property<&GetMask, &SetMask>("assetMask")
        .Property<&GetCulling, &SetCulling>("cullingFlag")
        .Field<&E::cullingNear>("cullingNear")
        .Field<&E::screenSizeCulling>("screenSizeCulling")
        .Field<&E::cullingRendererList>("cullingRendererList")
        .End();
}
