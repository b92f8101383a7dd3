/*
 * Answers quality questions from static overrides first, then from the current pipeline asset, and
 * from fixed defaults when neither has a value. The asset is looked up again at each read, so a
 * changed override or asset shows at the next call. ApplyTo differs: it copies the two shadow
 * values into a context, which does not follow later setter calls. The culling lists are searched
 * by exact asset mask, and their setters keep one entry per mask.
 */
#include "render/pipeline/driver/QualitySettingOverride.h"

#include "platform/engine/render/Renderer.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP {

namespace {
VeskRenderPipelineAsset* Asset() { return VeskRenderPipelineAsset::Current(); }
// Null when there is no asset or it has no module settings, so callers need one test for both. The
// asset keeps ownership of the settings.
Modules::ModulesSetting* ModulesOf(VeskRenderPipelineAsset* asset) { return asset ? asset->modulesSetting.get() : nullptr; }
} // namespace

bool QualitySettingOverride::IsNight() {
    const auto& query = PipelineModules::Get().isNight;
    return query ? query() : false;
}

bool QualitySettingOverride::IsSupportShadow() {
    // Of the set values only 1 turns shadows on: 0 gives false, and so does 2.
    if (supportShadowOverride != -1) return supportShadowOverride == 1;
    VeskRenderPipelineAsset* asset = Asset();
    return asset ? asset->shadow.isSupportShadow : false;
}

int32_t QualitySettingOverride::GetOverrideShadowRenderingLayerMask(const PipelineContext& context) {
    const bool night = IsNight();
    const int32_t value = night ? nightShadowLayerMaskOverride : dayShadowLayerMaskOverride;
    // Zero is a real override that selects no layer. Since -1 marks not set, a mask with all 32
    // bits on reads as not set.
    if (value != -1) return value;
    if (!context.shadow.get()) return int32_t(RenderingLayerMask::ShadowCaster);
    return int32_t(night ? context.shadow->nightRenderingLayerMask : context.shadow->renderingLayerMask);
}

// Tests go from the whole pipeline to the single renderer. A null renderer asks only whether
// shadows are supported, so it must be handled before the first access to the renderer.
bool QualitySettingOverride::CastsRealtimeShadow(const Zemble::Renderer* renderer) {
    if (!IsSupportShadow()) return false;
    if (!renderer) return true;
    if (renderer->shadowCastingMode == Zemble::ShadowCastingMode::Off) return false;
    const bool night = IsNight();
    int32_t mask = night ? nightShadowLayerMaskOverride : dayShadowLayerMaskOverride;
    // The same day and night choice as GetOverrideShadowRenderingLayerMask, but with no context at
    // hand the fallback mask comes straight from the asset.
    if (mask == -1) {
        VeskRenderPipelineAsset* asset = Asset();
        mask = !asset ? int32_t(RenderingLayerMask::ShadowCaster)
                      : int32_t(night ? asset->shadow.nightRenderingLayerMask : asset->shadow.renderingLayerMask);
    }
    // One shared bit is enough: renderer mask 6 with shadow mask 2 gives 2, so it casts; renderer
    // mask 4 gives 0, so it does not.
    return (renderer->renderingLayerMask & uint32_t(mask)) != 0;
}

void QualitySettingOverride::ApplyTo(PipelineContext& context) {
    context.supportShadow = IsSupportShadow();
    // Without an override the mask is read from context.shadow, so that must be in place before
    // this call.
    context.shadowRenderingLayerMask = GetOverrideShadowRenderingLayerMask(context);
}

void QualitySettingOverride::SetOverrideCullingSetting(int32_t assetMask, float cullingNear, float screenSizeCulling) {
    if (!effectCullingOverrides) effectCullingOverrides.emplace();
    // An existing entry is updated in place. This keeps masks unique, which the clear method
    // relies on when it stops at its first match.
    for (auto& item : *effectCullingOverrides) {
        if (item.assetMask == assetMask) {
            item.cullingNear = cullingNear;
            item.screenSizeCulling = screenSizeCulling;
            return;
        }
    }
    effectCullingOverrides->push_back(Modules::CullingItem{assetMask, cullingNear, screenSizeCulling});
}

void QualitySettingOverride::GetOverrideCullingSetting(int32_t assetMask, float& cullingNear, float& screenSizeCulling) {
    // Defaults are written first, so both outputs are valid even when no list has the mask.
    cullingNear = 100.0f;
    screenSizeCulling = 0.01f;
    if (effectCullingOverrides) {
        for (const auto& item : *effectCullingOverrides) {
            // An override counts only if both numbers are positive. An entry of 50 and 0 is passed
            // over whole, and the asset's pair is used rather than a mix of the two.
            if (item.assetMask == assetMask && item.cullingNear > 0 && item.screenSizeCulling > 0) {
                cullingNear = item.cullingNear;
                screenSizeCulling = item.screenSizeCulling;
                return;
            }
        }
    }
    if (Modules::ModulesSetting* modules = ModulesOf(Asset())) {
        for (const auto& item : modules->effect.cullings) {
            if (item.assetMask == assetMask) {
                cullingNear = item.cullingNear;
                screenSizeCulling = item.screenSizeCulling;
                return;
            }
        }
    }
}

// The asset half of the lookup above, blind to overrides, so the configured values can be read
// while an override is active. An asset entry is taken whatever its numbers are.
void QualitySettingOverride::GetOriginCullingSetting(int32_t assetMask, float& cullingNear, float& screenSizeCulling) {
    cullingNear = 100.0f;
    screenSizeCulling = 0.01f;
    if (Modules::ModulesSetting* modules = ModulesOf(Asset())) {
        for (const auto& item : modules->effect.cullings) {
            if (item.assetMask == assetMask) {
                cullingNear = item.cullingNear;
                screenSizeCulling = item.screenSizeCulling;
                return;
            }
        }
    }
}

void QualitySettingOverride::ClearOverrideCullingSetting(int32_t assetMask) {
    if (!effectCullingOverrides) return;
    auto& list = *effectCullingOverrides;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->assetMask == assetMask) {
            // Erasing invalidates the iterator, so the loop must end here.
            list.erase(it);
            return;
        }
    }
}

int32_t QualitySettingOverride::GetEffectsOriginQualityLevel() {
    VeskRenderPipelineAsset* asset = Asset();
    return asset ? int32_t(asset->quality.qualityLevel) : 0;
}

int32_t QualitySettingOverride::GetEffectsOverrideQualityLevel() {
    // Level 0 is a valid override; any negative number means the asset's level.
    return effectsQualityLevelOverride >= 0 ? effectsQualityLevelOverride : GetEffectsOriginQualityLevel();
}

void QualitySettingOverride::SetActorOverrideCullingSetting(int32_t assetMask, float maxDistance) {
    if (!actorCullingOverrides) actorCullingOverrides.emplace();
    for (auto& item : *actorCullingOverrides) {
        if (item.assetMask == assetMask) {
            item.maxDistance = maxDistance;
            return;
        }
    }
    // A negative distance is stored too, but the getter skips it and so falls back to the asset.
    actorCullingOverrides->push_back(Modules::ActorCullingItem{assetMask, maxDistance});
}

void QualitySettingOverride::GetActorOverrideCullingSetting(int32_t assetMask, float& maxDistance) {
    maxDistance = 100.0f;
    if (actorCullingOverrides) {
        for (const auto& item : *actorCullingOverrides) {
            // Zero is a valid distance here.
            if (item.assetMask == assetMask && item.maxDistance >= 0) {
                maxDistance = item.maxDistance;
                return;
            }
        }
    }
    // Reached when no usable override was found; this call sets the default of 100 again before it
    // searches the asset.
    GetActorOriginCullingSetting(assetMask, maxDistance);
}

void QualitySettingOverride::GetActorOriginCullingSetting(int32_t assetMask, float& maxDistance) {
    maxDistance = 100.0f;
    if (Modules::ModulesSetting* modules = ModulesOf(Asset())) {
        for (const auto& item : modules->actor.cullings) {
            if (item.assetMask == assetMask) {
                maxDistance = item.maxDistance;
                return;
            }
        }
    }
}

void QualitySettingOverride::ClearActorOverrideCullingSetting(int32_t assetMask) {
    if (!actorCullingOverrides) return;
    auto& list = *actorCullingOverrides;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->assetMask == assetMask) {
            list.erase(it);
            return;
        }
    }
}

float QualitySettingOverride::GetSceneLODOriginMinDistance() {
    VeskRenderPipelineAsset* asset = Asset();
    // The LOD settings are optional in the asset; without them both origin distances are 0.
    return asset && asset->lodSetting ? asset->lodSetting->cpuCullingSetting.minDistance : 0.0f;
}

float QualitySettingOverride::GetSceneLODOriginMaxDistance() {
    VeskRenderPipelineAsset* asset = Asset();
    return asset && asset->lodSetting ? asset->lodSetting->cpuCullingSetting.maxDistance : 0.0f;
}

// Minimum and maximum fall back separately. If only the minimum is overridden with 20 and the
// asset has 10 and 200, readers get 20 and 200.
float QualitySettingOverride::GetSceneLODOverrideMinDistance() {
    return sceneLODMinDistanceOverride >= 0 ? sceneLODMinDistanceOverride : GetSceneLODOriginMinDistance();
}

float QualitySettingOverride::GetSceneLODOverrideMaxDistance() {
    return sceneLODMaxDistanceOverride >= 0 ? sceneLODMaxDistanceOverride : GetSceneLODOriginMaxDistance();
}

void QualitySettingOverride::ResetOverrides() {
    supportShadowOverride = -1;
    dayShadowLayerMaskOverride = -1;
    nightShadowLayerMaskOverride = -1;
    effectsQualityLevelOverride = -1;
    sceneLODMinDistanceOverride = -1.0f;
    sceneLODMaxDistanceOverride = -1.0f;
    // The list stays engaged but empty, so a lookup finds no match and goes on to the asset.
    if (effectCullingOverrides) effectCullingOverrides->clear();
    if (actorCullingOverrides) actorCullingOverrides->clear();
}

} // namespace Vesk::Rendering::SRP
