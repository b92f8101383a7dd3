/*
 * Renders the main directional light's shadow cascades into an atlas and publishes the atlas,
 * matrices and split spheres for receivers. For each accepted camera SetupShadows validates the
 * light and computes the cascades, RenderShadowmap draws them, and SetupReceiverConstants exposes
 * the finished slot. Normal mode draws all cascades in one go. Static mode draws one per refresh
 * into one of two slots while receivers keep reading the other, and swaps when the last cascade is
 * done. The pass relies on mainLightIndex and visibleLights being in the context already.
 */
#include "render/pipeline/passes/MainShadowmap.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/ShadowDrawingSettings.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/ShaderKeywordStrings.h"
#include "render/pipeline/passes/ShadowConstantIds.h"
#include "render/pipeline/passes/ShadowUtils.h"

namespace Vesk::Rendering::SRP {

namespace {
void Run(PipelineContext& context, Zemble::CommandBuffer* cmd) {
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

// Null when no main light was chosen or the index lies outside the current list.
const Zemble::VisibleLight* MainLight(const PipelineContext& context) {
    const int32_t i = context.mainLightIndex;
    return i >= 0 && size_t(i) < context.visibleLights.size() ? &context.visibleLights[size_t(i)] : nullptr;
}
} // namespace

MainShadowmap::MainShadowmap() { shadowmapTexture_.Init("_MainLightShadowmapTexture"); }

MainShadowmap::~MainShadowmap() { ReleaseTextures(); }

int32_t MainShadowmap::CascadeCount(const PipelineContext& context) {
    // Without shadow settings four cascades are assumed, the same as for an unknown option value
    // below.
    if (!context.shadow.get()) return 4;
    switch (context.shadow->shadowCascades) {
    case ShadowCascadesOption::NoCascades: return 1;
    case ShadowCascadesOption::TwoCascades: return 2;
    case ShadowCascadesOption::FourCascades: return 4;
    }
    return 4;
}

// Scales the bias by the world size of one shadow texel. For an orthographic projection 2 / m00 is
// the width covered: m00 = 0.1 gives 20 units, and at 1000 texels that is 0.02 per texel, so a
// depth bias of 1 yields -0.02.
Zemble::Vector4 MainShadowmap::GetShadowBias(const PipelineContext& context, const ShadowSliceData& slice) {
    const float texel = 2.0f / slice.projectionMatrix.m00 / float(slice.resolution);
    const float depth = context.shadow ? context.shadow->shadowDepthBias : 1.0f;
    const float normal = context.shadow ? context.shadow->shadowNormalBias : 1.0f;
    return Zemble::Vector4(-depth * texel, -normal * texel, 0, 0);
}

void MainShadowmap::Execute(ProcessStep step, PipelineContext& context) {
    if (step == ProcessStep::PipelineDispose) {
        ReleaseTextures();
        return;
    }
    if (step != ProcessStep::CamerRender || !(context.isMainCamera || context.isSceneCamera)) return;
    if (!SetupShadows(context)) {
        // The keywords are global, so they have to be switched off here; otherwise materials would
        // go on sampling a shadow map that does not belong to this camera.
        Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("ClearShadowState");
        cmd->DisableShaderKeyword(ShaderKeywordStrings::MainLightShadows);
        cmd->DisableShaderKeyword(ShaderKeywordStrings::MainLightShadowCascades);
        cmd->DisableShaderKeyword(ShaderKeywordStrings::SoftShadows);
        Run(context, cmd);
        return;
    }
    // Created on first use of the slot. Normal mode does not advance renderSlot_, so the second
    // texture is needed only once static mode swaps.
    if (!shadowTextures_[size_t(renderSlot_)])
        shadowTextures_[size_t(renderSlot_)] = Zemble::Ref<Zemble::RenderTexture>(ShadowUtils::CreateShadowTexture(atlasWidth_, atlasHeight_, 16));
    const bool isStatic = context.shadow && context.shadow->isStaticShadow;
    // Static mode waits for the countdown; normal mode ignores it and redraws each time.
    if (refreshDelay_ == 0 || !isStatic) {
        RenderTarget* target = RenderTarget::Instance;
        const Zemble::RenderTargetIdentifier atlas(shadowTextures_[size_t(renderSlot_)].get());
        if (target) {
            // Only the first cascade clears the atlas. In static mode the later ones arrive in
            // separate frames and must keep the tiles already drawn.
            target->PushRenderTarget(context, atlas, cascadeIndex_ == 0 ? RenderBufferAction::ColorDepthClear() : RenderBufferAction::Default());
        }
        RenderShadowmap(context);
        if (target) target->FinishCameraTarget(context);
        // RenderShadowmap leaves the light's view and projection set, so the camera's own must be
        // put back before anything else is drawn.
        if (context.camera.get()) {
            Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Restore Camera Matrices");
            cmd->SetViewProjectionMatrices(context.camera->worldToCameraMatrix(), context.camera->projectionMatrix());
            Run(context, cmd);
        }
    }
    // Runs in the drawing frame as well: a delay of 16 set above becomes 15 at once, and the next
    // cascade is drawn 16 frames later.
    if (refreshDelay_ > 0) --refreshDelay_;
}

// Returns true only with a shadow-casting directional main light, casters within its bounds and
// valid cascades. The later steps dereference the main light without checking it and depend on
// this.
bool MainShadowmap::SetupShadows(PipelineContext& context) {
    if (!context.supportShadow || context.cameraIndex >= 1) return false;
    const Zemble::VisibleLight* main = MainLight(context);
    if (!main || !main->light || main->lightType != Zemble::LightType::Directional || main->light->shadows == Zemble::LightShadows::None)
        return false;
    Zemble::Bounds bounds;
    if (!context.cullingResults.GetShadowCasterBounds(context.mainLightIndex, bounds)) return false;
    const int32_t count = CascadeCount(context);
    atlasWidth_ = 2048;
    // Two cascades lie side by side in a single row, so half the height is enough.
    atlasHeight_ = count == 2 ? 1024 : 2048;
    return ComputeCascades(context, ShadowUtils::MaxTileResolution(2048, 2048, count));
}

// Fills the slices of the slot being rendered. A false return makes Execute turn shadows off for
// this camera.
bool MainShadowmap::ComputeCascades(PipelineContext& context, int32_t tile) {
    const int32_t count = CascadeCount(context);
    const bool isStatic = context.shadow && context.shadow->isStaticShadow;
    const Zemble::Vector3 splits = context.shadow ? context.shadow->shadowCascadesSplitRation : Zemble::Vector3(0.067f, 0.2f, 0.467f);
    const Zemble::VisibleLight* main = MainLight(context);
    CSMData& data = cascadeData_[size_t(renderSlot_)];
    for (int32_t i = 0; i < count; ++i) {
        // Static mode updates just the cascade about to be drawn; the others must keep the
        // matrices their tiles were rendered with.
        if (isStatic && i != cascadeIndex_) continue;
        ShadowSliceData& slice = data.slices[size_t(i)];
        Zemble::ShadowSplitData split;
        if (!context.cullingResults.ComputeDirectionalShadowCascade(context.mainLightIndex, i, count, splits, tile, main->light->shadowNearPlane,
                                                                    slice.viewMatrix, slice.projectionMatrix, split))
            return false;
        data.splitSpheres[size_t(i)] = split.cullingSphere;
        // Lays the tiles out two per row: with a tile of 1024, cascade 1 goes to (1024, 0),
        // cascade 2 to (0, 1024) and cascade 3 to (1024, 1024).
        slice.offsetX = (i % 2) * tile;
        slice.offsetY = (i / 2) * tile;
        slice.resolution = tile;
        slice.shadowTransform = ShadowUtils::ComputeShadowTransform(slice.projectionMatrix, slice.viewMatrix);
        // Needs the offsets, resolution and shadowTransform set above, as it remaps the transform
        // into the cascade's tile of the atlas.
        if (count > 1) ShadowUtils::ApplyTileTransform(slice, atlasWidth_, atlasHeight_);
    }
    return true;
}

// Draws the cascade at cascadeIndex_, then advances it; the index survives between calls, which is
// how static mode spreads an atlas over several frames. The atlas must already be bound.
void MainShadowmap::RenderShadowmap(PipelineContext& context) {
    const int32_t count = CascadeCount(context);
    const bool isStatic = context.shadow && context.shadow->isStaticShadow;
    const Zemble::VisibleLight* main = MainLight(context);
    Zemble::ShadowDrawingSettings settings(context.cullingResults, context.mainLightIndex);
    const int32_t passes = isStatic ? 1 : count;
    for (int32_t pass = 0; pass < passes; ++pass) {
        const CSMData& data = cascadeData_[size_t(renderSlot_)];
        const ShadowSliceData& slice = data.slices[size_t(cascadeIndex_)];
        Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Render Main Shadowmap");
        settings.splitData.cullingSphere = data.splitSpheres[size_t(cascadeIndex_)];
        cmd->SetGlobalVector(Zemble::PropertyId("_ShadowBias"), GetShadowBias(context, slice));
        const Zemble::Vector4 forward = main->localToWorldMatrix.GetColumn(2);
        cmd->SetGlobalVector(Zemble::PropertyId("_LightDirection"), Zemble::Vector4(-forward.x, -forward.y, -forward.z, 0));
        cmd->SetViewport(Zemble::Rect(float(slice.offsetX), float(slice.offsetY), float(slice.resolution), float(slice.resolution)));
        // The 4-texel border keeps a cascade's casters out of its neighbours' tiles.
        cmd->EnableScissorRect(Zemble::Rect(float(slice.offsetX + 4), float(slice.offsetY + 4), float(slice.resolution - 8),
                                            float(slice.resolution - 8)));
        cmd->SetViewProjectionMatrices(slice.viewMatrix, slice.projectionMatrix);
        // DrawShadows goes through the render context, not through cmd, so the viewport, scissor
        // and matrices must be submitted first. The emptied buffer is then reused to lift the
        // scissor.
        if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
        cmd->Clear();
        // The mask is written to the light itself and outlasts this draw, so it is applied only
        // while playing.
        if (Zemble::Application::isPlaying() && main->light) {
            main->light->renderingLayerMask = uint32_t(context.shadowRenderingLayerMask);
            settings.useRenderingLayerMaskTest = true;
        }
        if (context.renderContext) context.renderContext->DrawShadows(settings);
        cmd->DisableScissorRect();
        Run(context, cmd);

        // After the last cascade the slot becomes the one receivers read. Static mode then moves
        // on to the other slot, so the next partial atlas is never the visible one.
        if (++cascadeIndex_ >= count) {
            receiveSlot_ = renderSlot_;
            cascadeIndex_ = 0;
            if (isStatic) renderSlot_ = (renderSlot_ + 1) % 2;
        }
        // While receiveSlot_ is -1 no atlas is complete: receivers stay off and no delay is set,
        // so static mode builds its first atlas with one cascade per frame.
        if (receiveSlot_ != -1) {
            Zemble::CommandBuffer* receive = Zemble::CommandBufferPool::Get("Render Receive");
            receive->EnableShaderKeyword(ShaderKeywordStrings::MainLightShadows);
            if (count > 1) receive->EnableShaderKeyword(ShaderKeywordStrings::MainLightShadowCascades);
            else receive->DisableShaderKeyword(ShaderKeywordStrings::MainLightShadowCascades);
            SetupReceiverConstants(context, *receive);
            Run(context, receive);
            refreshDelay_ = context.shadow ? context.shadow->delayRefreshFrame : 16;
        }
    }
}

void MainShadowmap::SetupReceiverConstants(PipelineContext& context, Zemble::CommandBuffer& cmd) {
    const int32_t count = CascadeCount(context);
    CSMData& data = cascadeData_[size_t(receiveSlot_)];
    for (int32_t i = 0; i < count; ++i) data.worldToShadow[size_t(i)] = data.slices[size_t(i)].shadowTransform;
    Zemble::Matrix4x4 noOp = Zemble::Matrix4x4::zero;
    if (Zemble::SystemInfo::usesReversedZBuffer()) noOp.m22 = 1.0f;
    // Overwrites the entries past the cascade count, so no matrix from an earlier, larger count is
    // left in the array.
    for (size_t i = size_t(count); i < data.worldToShadow.size(); ++i) data.worldToShadow[i] = noOp;
    cmd.SetGlobalTexture(Zemble::PropertyId(shadowmapTexture_.id), Zemble::RenderTargetIdentifier(shadowTextures_[size_t(receiveSlot_)].get()));
    cmd.SetGlobalMatrixArray(ShadowConstantIds::WorldToShadow, {data.worldToShadow.begin(), data.worldToShadow.end()});
    const Zemble::VisibleLight* main = MainLight(context);
    cmd.SetGlobalVector(ShadowConstantIds::ShadowParams, Zemble::Vector4(main && main->light ? main->light->shadowStrength : 1.0f, 0, 0, 0));
    if (count >= 2) {
        const auto& s = data.splitSpheres;
        cmd.SetGlobalVector(ShadowConstantIds::CascadeShadowSplitSpheres0, s[0]);
        cmd.SetGlobalVector(ShadowConstantIds::CascadeShadowSplitSpheres1, s[1]);
        cmd.SetGlobalVector(ShadowConstantIds::CascadeShadowSplitSpheres2, s[2]);
        cmd.SetGlobalVector(ShadowConstantIds::CascadeShadowSplitSpheres3, s[3]);
        // The w of a split sphere is its radius. Sending the squares lets a shader compare squared
        // distances without a root: radius 5 becomes 25.
        cmd.SetGlobalVector(ShadowConstantIds::CascadeShadowSplitSphereRadii,
                            Zemble::Vector4(s[0].w * s[0].w, s[1].w * s[1].w, s[2].w * s[2].w, s[3].w * s[3].w));
    }
}

// Empties each slot after giving its texture back, so a second call, such as the destructor after
// PipelineDispose, releases nothing twice and a later Execute creates the texture anew.
void MainShadowmap::ReleaseTextures() {
    for (Zemble::Ref<Zemble::RenderTexture>& t : shadowTextures_) {
        if (Zemble::RenderTexture* live = t.get()) Zemble::RenderTexture::ReleaseTemporary(live);
        t = {};
    }
}

} // namespace Vesk::Rendering::SRP
