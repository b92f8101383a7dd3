#include "platform/lua/Bind.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Vesk.Rendering.SRP.QualitySettingOverride".
class Vesk_Rendering_SRP_QualitySettingOverrideWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Vesk_Rendering_SRP_QualitySettingOverrideWrap);

namespace {

using Vesk::Rendering::SRP::PipelineContext;
using Q = Vesk::Rendering::SRP::QualitySettingOverride;

// A nil context fails only when the host has to read it: no override for the time of day.
int32_t GetOverrideShadowRenderingLayerMask(PipelineContext* context) {
    const int32_t mask = Q::IsNight() ? Q::nightShadowLayerMaskOverride : Q::dayShadowLayerMaskOverride;
    if (mask != -1) return mask;
    if (!context) ZLua::LuaStack::ThrowNullReference();
    return Q::GetOverrideShadowRenderingLayerMask(*context);
}

} // namespace

void Vesk_Rendering_SRP_QualitySettingOverrideWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // The getters of culling values take placeholders for their results (out parameters).
    StaticLibraryBuilder(state, "Vesk.Rendering.SRP.QualitySettingOverride")
        .Method<&Q::SetOverrideSupportShadow>("SetOverrideSupportShadow")
        .Method<&Q::IsSupportShadow>("IsSupportShadow")
        .Method<&Q::SetOverrideDayShadowRenderingLayerMask>("SetOverrideDayShadowRenderingLayerMask")
        .Method<&Q::SetOverrideNightShadowRenderingLayerMask>("SetOverrideNightShadowRenderingLayerMask")
        .Method<&GetOverrideShadowRenderingLayerMask>("GetOverrideShadowRenderingLayerMask")
        .Method<&Q::SetOverrideCullingSetting>("SetOverrideCullingSetting")
        .Method<&Q::GetOverrideCullingSetting>("GetOverrideCullingSetting")
        .Method<&Q::GetOriginCullingSetting>("GetOriginCullingSetting")
        .Method<&Q::ClearOverrideCullingSetting>("ClearOverrideCullingSetting")
        .Method<&Q::SetEffectsOverrideQualityLevel>("SetEffectsOverrideQualityLevel")
        .Method<&Q::GetEffectsOriginQualityLevel>("GetEffectsOriginQualityLevel")
        .Method<&Q::GetEffectsOverrideQualityLevel>("GetEffectsOverrideQualityLevel")
        .Method<&Q::SetActorOverrideCullingSetting>("SetActorOverrideCullingSetting")
        .Method<&Q::GetActorOverrideCullingSetting>("GetActorOverrideCullingSetting")
        .Method<&Q::GetActorOriginCullingSetting>("GetActorOriginCullingSetting")
        .Method<&Q::ClearActorOverrideCullingSetting>("ClearActorOverrideCullingSetting")
        .Method<&Q::SetSceneLODOverrideMinDistance>("SetSceneLODOverrideMinDistance")
        .Method<&Q::SetSceneLODOverrideMaxDistance>("SetSceneLODOverrideMaxDistance")
        .Method<&Q::GetSceneLODOriginMinDistance>("GetSceneLODOriginMinDistance")
        .Method<&Q::GetSceneLODOriginMaxDistance>("GetSceneLODOriginMaxDistance")
        .Method<&Q::GetSceneLODOverrideMinDistance>("GetSceneLODOverrideMinDistance")
        .Method<&Q::GetSceneLODOverrideMaxDistance>("GetSceneLODOverrideMaxDistance")
        .End();
}
