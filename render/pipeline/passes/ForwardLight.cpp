/*
 * Turns the camera's visible lights into global shader constants. MonitorRenderBegin zeroes the
 * light globals; CamerRender copies the culled lights into the context, picks the main one, and
 * from these two derives the index map, the main-light constants and the additional-light arrays.
 * The map's entries are positions in those arrays, so both loops have to skip the main light and
 * stop at the cap in the same way. The last count stays in the instance, where SetPerDrawLightData
 * reads it.
 */
#include "render/pipeline/passes/ForwardLight.h"

#include <vector>

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/LightConstantIds.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/ShaderKeywordStrings.h"

namespace Vesk::Rendering::SRP {

namespace {
// Releases the buffer even when there is no render context to execute it, so cmd must not be
// touched after this call.
void Run(PipelineContext& context, Zemble::CommandBuffer* cmd) {
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

Zemble::Vector4 ColorVector(const Zemble::Color& c) { return Zemble::Vector4(c.r, c.g, c.b, c.a); }
} // namespace

ForwardLight::ForwardLight() { instance = this; }

ForwardLight::~ForwardLight() {
    // The check keeps an older pass that is destroyed late from clearing the pointer a newer one
    // has set.
    if (instance == this) instance = nullptr;
}

void ForwardLight::Execute(ProcessStep step, PipelineContext& context) {
    if (step == ProcessStep::MonitorRenderBegin) {
        Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("ClearLightState");
        cmd->SetGlobalVector(LightConstantIds::AdditionalLightsCount, Zemble::Vector4(0, 0, 0, 0));
        cmd->SetGlobalVector(LightConstantIds::MainLightPosition, Zemble::Vector4(0, 0, 0, 0));
        cmd->SetGlobalVector(LightConstantIds::MainLightColor, Zemble::Vector4(0, 0, 0, 0));
        cmd->DisableShaderKeyword(ShaderKeywordStrings::AdditionalLights);
        cmd->DisableShaderKeyword(ShaderKeywordStrings::MixedLightingSubtractive);
        Run(context, cmd);
        return;
    }
    if (step != ProcessStep::CamerRender) return;
    // The light list and the main index come first because the three setup steps below read them
    // from the context.
    context.visibleLights = context.cullingResults.visibleLights;
    context.mainLightIndex = RenderPipelineUtil::GetMainLightIndex(context);
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Setup Light Constants");
    SetupLightIndexMap(context);
    SetupMainLightConstants(context, *cmd);
    SetupAdditionalLights(context, *cmd);
    Run(context, cmd);
}

// Renumbers the lights to match the packed arrays of SetupAdditionalLights. With the map {0, 1, 2}
// and main index 1, light 0 stays 0, light 1 becomes -1 and light 2 becomes 2 - 1 = 1, its slot in
// the arrays.
void ForwardLight::SetupLightIndexMap(PipelineContext& context) {
    std::vector<int> map = context.cullingResults.GetLightIndexMap();
    const size_t lights = std::min(map.size(), context.visibleLights.size());
    int32_t kept = 0, removed = 0;
    size_t i = 0;
    for (; i < lights && kept < maxAdditionalLights; ++i) {
        if (int32_t(i) == context.mainLightIndex) {
            map[i] = -1;
            ++removed;
        } else {
            map[i] -= removed;
            ++kept;
        }
    }
    // kept + removed equals the number of entries visited, so this drops what lies past the cap or
    // past the visible lights. A main light that sits beyond the cap is dropped here too.
    for (size_t j = size_t(kept + removed); j < map.size(); ++j) map[j] = -1;
    context.cullingResults.SetLightIndexMap(map);
}

void ForwardLight::SetupMainLightConstants(PipelineContext& context, Zemble::CommandBuffer& cmd) {
    const int32_t index = context.mainLightIndex;
    if (index < 0 || size_t(index) >= context.visibleLights.size()) return;
    const Zemble::VisibleLight& main = context.visibleLights[size_t(index)];
    if (main.lightType != Zemble::LightType::Directional) return;
    // Column 2 is the light's forward axis in world space; negated, it points from the surface
    // towards the light. The w of 0 marks a direction.
    const Zemble::Vector4 forward = main.localToWorldMatrix.GetColumn(2);
    const Zemble::Vector3 direction = Zemble::Vector3(-forward.x, -forward.y, -forward.z).normalized();
    cmd.SetGlobalVector(LightConstantIds::MainLightPosition, Zemble::Vector4(direction.x, direction.y, direction.z, 0));
    cmd.SetGlobalVector(LightConstantIds::MainLightColor, ColorVector(main.finalColor));
    const Zemble::Light* light = main.light;
    // This is the only place that turns the keyword on; the clear at MonitorRenderBegin turns it
    // off again.
    if (light && light->bakingOutput.lightmapBakeType == Zemble::LightmapBakeType::Mixed &&
        light->bakingOutput.mixedLightingMode == Zemble::MixedLightingMode::Subtractive && light->shadows != Zemble::LightShadows::None) {
        cmd.EnableShaderKeyword(ShaderKeywordStrings::MixedLightingSubtractive);
    }
}

void ForwardLight::SetupAdditionalLights(PipelineContext& context, Zemble::CommandBuffer& cmd) {
    int32_t count = 0;
    // Packs the lights without gaps: count moves on only for a light that is stored, so it is also
    // the next free slot.
    for (size_t i = 0; i < context.visibleLights.size() && count < maxAdditionalLights; ++i) {
        if (int32_t(i) == context.mainLightIndex) continue;
        const Zemble::VisibleLight& v = context.visibleLights[i];
        additionalLightColors_[size_t(count)] = ColorVector(v.finalColor);
        if (v.lightType == Zemble::LightType::Directional) {
            const Zemble::Vector4 f = v.localToWorldMatrix.GetColumn(2);
            additionalLightPositions_[size_t(count)] = Zemble::Vector4(-f.x, -f.y, -f.z, 0);
        } else {
            // Column 3 is the light's world position, and w = 1 tells it apart from the
            // directional case above.
            const Zemble::Vector4 p = v.localToWorldMatrix.GetColumn(3);
            additionalLightPositions_[size_t(count)] = Zemble::Vector4(p.x, p.y, p.z, 1);
            additionalLightAttenuations_[size_t(count)].x = v.range;
        }
        ++count;
    }
    additionalLightCount_ = count;
    if (count > 0) cmd.EnableShaderKeyword(ShaderKeywordStrings::AdditionalLights);
    else cmd.DisableShaderKeyword(ShaderKeywordStrings::AdditionalLights);
    cmd.SetGlobalVector(LightConstantIds::AdditionalLightsCount, Zemble::Vector4(float(count), 0, 0, 0));
    if (count > 0) {
        // The whole fixed-size arrays are sent whatever the count is. Slots past count may still
        // hold an earlier camera's lights, so only the count vector says which ones are valid.
        cmd.SetGlobalVectorArray(LightConstantIds::AdditionalLightsColor, {additionalLightColors_.begin(), additionalLightColors_.end()});
        cmd.SetGlobalVectorArray(LightConstantIds::AdditionalLightsPosition, {additionalLightPositions_.begin(), additionalLightPositions_.end()});
        cmd.SetGlobalVectorArray(LightConstantIds::AdditionalLightsAttenuation,
                                 {additionalLightAttenuations_.begin(), additionalLightAttenuations_.end()});
    }
    context.additionalLightCount = count;
}

// Uses an identity index list, so slot n refers to entry n of the additional-light arrays. The
// count is that of the camera last set up, or 0 when no pass exists, so call this after Execute
// for the camera.
void ForwardLight::SetPerDrawLightData(Zemble::MaterialPropertyBlock& block) {
    static const Zemble::PropertyId indices("zemble_LightIndices"), data("zemble_LightData");
    block.SetVectorArray(indices, {Zemble::Vector4(0, 1, 2, 3), Zemble::Vector4(4, 5, 6, 7)});
    block.SetVector(data, Zemble::Vector4(0, float(instance ? instance->additionalLightCount_ : 0), 1, 0));
}

} // namespace Vesk::Rendering::SRP
