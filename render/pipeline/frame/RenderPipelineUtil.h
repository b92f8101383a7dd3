#pragma once
// What every pass repeats: culling a camera with the pipeline's option rules, drawing and
// filtering settings (pass-tag expansion, sorting overrides, quality-level layer bits), the
// main-light choice, a full-screen draw and the final blit to the camera target.
#include <cstdint>
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "platform/engine/render/CullingResults.h"
#include "platform/engine/render/DrawingSettings.h"
#include "platform/engine/render/FilteringSettings.h"
#include "platform/engine/render/RenderTargetIdentifier.h"

namespace Zemble {
class CommandBuffer;
class Material;
}

namespace Vesk::Rendering::SRP {

class PipelineContext;

// The culling options the pipeline decides on.
enum class CullingOptions : int32_t {
    None = 0,
    ForceEvenIfCameraIsNotActive = 1,
    OcclusionCull = 2,
    NeedsLighting = 4,
    NeedsReflectionProbes = 8,
    Stereo = 16,
    DisablePerObjectCulling = 32,
    ShadowCasters = 64
};

class RenderPipelineUtil {
public:
    // A camera's own options before the pipeline's rules.
    static constexpr int32_t kCameraCullingOptions = 2 | 4 | 8 | 64;

    static int32_t GetCullingOptions(const PipelineContext& context, bool noOptions);
    // Without the shadow-caster option no casters are gathered (shadow distance 0).
    static Zemble::CullingResults Cull(PipelineContext& context, bool noOptions);
    // Expansion rewrites the list in place.
    static Zemble::DrawingSettings CreateDrawingSettings(const PipelineContext& context, std::vector<Zemble::ShaderTagId>& tags,
                                                         Zemble::SortingCriteria criteria, bool expand);
    static Zemble::FilteringSettings CreateFilteringSettings(const PipelineContext& context, Zemble::RenderQueueRange range,
                                                             int32_t layerMask, int32_t renderingLayerMask);
    static int32_t GetMainLightIndex(const PipelineContext& context);
    // Records a full-screen draw of source through material and runs the buffer, which is left
    // empty (its commands move to the render context instead of being copied).
    static void DrawFullscreen(PipelineContext& context, Zemble::CommandBuffer& cmd, const Zemble::RenderTargetIdentifier& source,
                               Zemble::Material* material);
    static void FinalBlit(PipelineContext& context, Zemble::CommandBuffer& cmd, const Zemble::RenderTargetIdentifier& source,
                          Zemble::Material* material);
};

} // namespace Vesk::Rendering::SRP
