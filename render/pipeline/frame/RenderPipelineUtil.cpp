/*
 * Prepares a camera's culling, the settings of its draws and its full-screen passes from the
 * PipelineContext. The culling options decide what the cull gathers, and the drawing settings
 * carry the main light index that the context holds. FinalBlit binds the camera target and hands
 * over to DrawFullscreen, which draws into whatever target is bound and executes the command
 * buffer. The shader tag list is the caller's and may be rewritten, so a caller that keeps it
 * between frames saves the expansion.
 */
#include "render/pipeline/frame/RenderPipelineUtil.h"

#include <algorithm>
#include <set>

#include "platform/engine/base/Debug.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderSettings.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/RenderBufferAction.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderingUtils.h"
#include "render/pipeline/frame/ShaderTagIds.h"

namespace Vesk::Rendering::SRP {

namespace {
constexpr int32_t Bits(CullingOptions o) { return int32_t(o); }
} // namespace

int32_t RenderPipelineUtil::GetCullingOptions(const PipelineContext& context, bool noOptions) {
    if (noOptions) return 0;
    // Occlusion culling and stereo are taken out for every camera; the branches below only add to
    // what is removed.
    int32_t remove = Bits(CullingOptions::OcclusionCull) | Bits(CullingOptions::Stereo);
    if (context.isUICamera) {
        // Shadow casters go for a UI camera whatever supportShadow says.
        remove |= Bits(CullingOptions::NeedsLighting) | Bits(CullingOptions::NeedsReflectionProbes) | Bits(CullingOptions::ShadowCasters);
    } else if (!context.supportShadow) {
        remove |= Bits(CullingOptions::ShadowCasters);
    }
    return kCameraCullingOptions & ~remove;
}

Zemble::CullingResults RenderPipelineUtil::Cull(PipelineContext& context, bool noOptions) {
    Zemble::CullingParameters parameters;
    // Without a camera, a render context or culling parameters the result is empty and nothing is
    // logged.
    if (!context.camera.get() || !context.renderContext || !context.camera->TryGetCullingParameters(parameters)) return {};
    if (context.shadow.get()) parameters.shadowDistance = context.shadow->shadowDistance;
    // The options decide what the cull gathers: no lights, probes or casters for the UI camera,
    // no casters while shadows are off, nothing but renderers for a no-options cull.
    const int32_t options = GetCullingOptions(context, noOptions);
    parameters.cullingOptions = uint32_t(options);
    // This has to follow the copy from the shadow settings, which would otherwise overwrite it. A
    // no-options cull has no caster bit, so its distance ends at 0 too.
    if ((options & Bits(CullingOptions::ShadowCasters)) == 0) parameters.shadowDistance = 0.0f;
    return context.renderContext->Cull(parameters);
}

Zemble::DrawingSettings RenderPipelineUtil::CreateDrawingSettings(const PipelineContext& context, std::vector<Zemble::ShaderTagId>& tags,
                                                                  Zemble::SortingCriteria criteria, bool expand) {
    // One object for every return, built in the caller's place.
    Zemble::DrawingSettings settings;
    // With no tags the caller gets default settings; none of the assignments below are made.
    if (tags.empty()) {
        Zemble::Debug::LogError("CreateDrawingSettings Error!");
        return settings;
    }
    if (context.optimizeSetting && context.optimizeSetting->sortSettting.useSortOptimize) {
        const auto& sort = context.optimizeSetting->sortSettting;
        // Only the two common orders are swapped for the configured ones; other criteria pass
        // through as the caller chose them.
        if (criteria == Zemble::SortingCriteria::CommonTransparent) criteria = Zemble::SortingCriteria(uint32_t(sort.transparentSortingCriteria));
        else if (criteria == Zemble::SortingCriteria::CommonOpaque) criteria = Zemble::SortingCriteria(uint32_t(sort.opaqueSortingCriteria));
    }
    settings.sortingCriteria = criteria;
    settings.mainLightIndex = context.mainLightIndex;
    settings.enableDynamicBatching = true;
    // Instancing is off for a preview camera and on otherwise, also when there is no camera.
    settings.enableInstancing = !(context.camera.get() && context.camera->cameraType == Zemble::CameraType::Preview);
    settings.perObjectData = uint32_t(Zemble::PerObjectData::LightProbe) | uint32_t(Zemble::PerObjectData::ReflectionProbes) |
                             uint32_t(Zemble::PerObjectData::Lightmaps) | uint32_t(Zemble::PerObjectData::LightData);
    // Light indices are requested only when at least one additional light exists.
    if (context.additionalLightCount >= 1) settings.perObjectData |= uint32_t(Zemble::PerObjectData::LightIndices);
    // The list is expanded in place, so from the second frame on it is already distinct and
    // holds the extras: no new list then.
    auto alreadyExpanded = [&tags] {
        bool forward = false;
        // Comparing pairs is quadratic in the tag count but allocates nothing. A duplicate means
        // the list still has to be rebuilt.
        for (size_t i = 0; i < tags.size(); ++i) {
            for (size_t k = 0; k < i; ++k)
                if (tags[k] == tags[i]) return false;
            forward = forward || tags[i] == ShaderTagIds::Forward;
        }
        // The three extras only accompany Forward, so a distinct list without it is already
        // complete.
        if (!forward) return true;
        const auto has = [&tags](const Zemble::ShaderTagId& extra) { return std::find(tags.begin(), tags.end(), extra) != tags.end(); };
        return has(ShaderTagIds::MapPhongForward) && has(ShaderTagIds::RolePhongForward) && has(ShaderTagIds::UnlitForward);
    };
    if (expand && !alreadyExpanded()) {
        std::vector<Zemble::ShaderTagId> distinct;
        // At most three extras are added, so this one allocation is enough.
        distinct.reserve(tags.size() + 3);
        bool forward = false;
        for (const Zemble::ShaderTagId& t : tags) {
            bool seen = false;
            for (const Zemble::ShaderTagId& d : distinct) seen = seen || d == t;
            // The first occurrence keeps its place: Forward, Other, Forward becomes Forward,
            // Other, and then MapPhongForward, RolePhongForward and UnlitForward are appended.
            if (!seen) distinct.push_back(t);
            forward = forward || t == ShaderTagIds::Forward;
        }
        if (forward) {
            for (const Zemble::ShaderTagId& extra : {ShaderTagIds::MapPhongForward, ShaderTagIds::RolePhongForward, ShaderTagIds::UnlitForward}) {
                bool seen = false;
                for (const Zemble::ShaderTagId& d : distinct) seen = seen || d == extra;
                if (!seen) distinct.push_back(extra);
            }
        }
        // The caller's list takes the expanded form, which is what makes alreadyExpanded return
        // true the next time.
        tags.swap(distinct);
    }
    settings.shaderPassNames.assign(tags.begin(), tags.end());
    return settings;
}

Zemble::FilteringSettings RenderPipelineUtil::CreateFilteringSettings(const PipelineContext& context, Zemble::RenderQueueRange range,
                                                                      int32_t layerMask, int32_t renderingLayerMask) {
    // A mask without the Default bit is used as given. Otherwise high bits are added by quality:
    // 0xE0 is bits 5 to 7, 0xC0 bits 6 and 7, 0x80 bit 7 alone, and other levels add none. A UI
    // camera gets 0xE0 at any level.
    if ((renderingLayerMask & int32_t(RenderingLayerMask::Default)) != 0) {
        // Missing quality settings count as Perfect.
        const SRPQualityLevel level = context.quality ? context.quality->qualityLevel : SRPQualityLevel::Perfect;
        if (level == SRPQualityLevel::Perfect || context.isUICamera) renderingLayerMask |= 0xE0;
        else if (level == SRPQualityLevel::Good) renderingLayerMask |= 0xC0;
        else if (level == SRPQualityLevel::Normal) renderingLayerMask |= 0x80;
    }
    Zemble::FilteringSettings filtering(range, layerMask, uint32_t(renderingLayerMask));
    filtering.excludeMotionVectorObjects = false;
    return filtering;
}

// Returns an index into visibleLights, or -1 without a directional light. With a point light at 0
// and directional lights of intensity 1 and 1.5 at 1 and 2, the result is 2; if the light at 1 is
// the sun, it is 1.
int32_t RenderPipelineUtil::GetMainLightIndex(const PipelineContext& context) {
    int32_t best = -1;
    float brightest = 0.0f;
    for (size_t i = 0; i < context.visibleLights.size(); ++i) {
        const Zemble::VisibleLight& v = context.visibleLights[i];
        // Null lights are skipped before the sun test, so an unset sun matches nothing.
        if (!v.light || v.lightType != Zemble::LightType::Directional) continue;
        if (v.light == Zemble::RenderSettings::sun) return int32_t(i);
        // The test for -1 admits the first directional light even at intensity 0; the strict
        // comparison keeps the earlier of two equally bright ones.
        if (best == -1 || v.light->intensity > brightest) {
            best = int32_t(i);
            brightest = v.light->intensity;
        }
    }
    return best;
}

void RenderPipelineUtil::DrawFullscreen(PipelineContext& context, Zemble::CommandBuffer& cmd, const Zemble::RenderTargetIdentifier& source,
                                        Zemble::Material* material) {
    static const Zemble::PropertyId mainTex("_MainTex");
    cmd.SetGlobalTexture(mainTex, source);
    // Identity matrices keep the camera's transform out of the full-screen draw.
    cmd.SetViewProjectionMatrices(Zemble::Matrix4x4::identity, Zemble::Matrix4x4::identity);
    if (context.camera.get()) cmd.SetViewport(context.camera->pixelRect());
    cmd.DrawMesh(RenderingUtils::fullscreenMesh(), Zemble::Matrix4x4::identity, material);
    // The source stays no global: a material of the next frame without a main texture of its
    // own would otherwise be drawn with this picture in it.
    cmd.SetGlobalTexture(mainTex, Zemble::RenderTargetIdentifier(Zemble::BuiltinRenderTextureType::None));
    // Later draws use the matrices set last, so the camera's own are put back.
    if (context.camera.get()) cmd.SetViewProjectionMatrices(context.camera->worldToCameraMatrix(), context.camera->projectionMatrix());
    // The commands run here and cmd is emptied for reuse; without a render context they stay
    // recorded in cmd.
    if (context.renderContext) context.renderContext->ExecuteCommandBufferAndClear(cmd);
}

void RenderPipelineUtil::FinalBlit(PipelineContext& context, Zemble::CommandBuffer& cmd, const Zemble::RenderTargetIdentifier& source,
                                   Zemble::Material* material) {
    // The keyword outlasts this draw, so both cases set it explicitly; otherwise the state of an
    // earlier blit would remain.
    if (Zemble::SystemInfo::backBufferRequiresSRGBConversion()) cmd.EnableShaderKeyword("_LINEAR_TO_SRGB_CONVERSION");
    else cmd.DisableShaderKeyword("_LINEAR_TO_SRGB_CONVERSION");
    const Zemble::RenderTargetIdentifier camera(Zemble::BuiltinRenderTextureType::CameraTarget);
    // The target must be bound first, because DrawFullscreen binds none. Where load and store
    // actions apply, the old colour is not loaded and depth is neither loaded nor stored, so later
    // work cannot count on the camera target's depth.
    RenderTarget::SetCommandRenderTarget(cmd, camera, RenderBufferAction(RenderBufferType::Color, RenderBufferActionType::NoLoad_Store),
                                         camera, RenderBufferAction(RenderBufferType::Depth, RenderBufferActionType::NoLoad_NoStore));
    DrawFullscreen(context, cmd, source, material);
}

} // namespace Vesk::Rendering::SRP
