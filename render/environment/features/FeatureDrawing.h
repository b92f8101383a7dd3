#pragma once
// What the features share: running a pooled command buffer on the context, drawing the
// context's culled renderers, and the sky between opaque and transparent objects.
#include <cstdint>
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/DrawingSettings.h"
#include "platform/engine/render/FilteringSettings.h"

#include "render/pipeline/frame/RenderBufferAction.h"

namespace Zemble {
class Material;
}

namespace Vesk::Rendering::SRP {

class PipelineContext;

class FeatureDrawing {
public:
    // Queues the buffer on the context's render context (nothing without one) and hands it back
    // to the pool.
    static void ExecuteAndRelease(PipelineContext& context, Zemble::CommandBuffer* cmd);
    static void Draw(PipelineContext& context, const Zemble::DrawingSettings& drawing, const Zemble::FilteringSettings& filtering);
    // The registered custom sky whatever the camera clears to; else the engine's sky box when
    // the camera clears to it.
    static void DrawSkybox(PipelineContext& context);
    // The active intermediate colour texture through the material into the other one, where
    // the frame goes on; the current targets are bound again. Nothing without an active
    // intermediate texture.
    static void BlitToOtherIntermediate(PipelineContext& context, const char* cmdName, Zemble::Material* material, int pass,
                                        const RenderBufferAction& colorAction);
    // The passes of `tags` over one queue range (common opaque or transparent sorting), all
    // layers of `layerMask` and the rendering layers, without per-object data or override.
    static void DrawPasses(PipelineContext& context, std::vector<Zemble::ShaderTagId>& tags, bool opaque, int32_t layerMask,
                           int32_t renderingLayerMask);
};

} // namespace Vesk::Rendering::SRP
