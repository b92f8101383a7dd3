/*
 * Draws a sky mesh through a pooled command buffer on the frame's render context, and withdraws a
 * sky from the pipeline's feature registry.
 */
#include "render/environment/sky/SkyDraw.h"

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::Environment {

void SkyDraw::DrawDome(SRP::PipelineContext& context, Zemble::Mesh* mesh, Zemble::Material* material) {
    // Checked before the buffer is taken, so this return has nothing to release.
    if (!mesh || !material || !context.renderContext) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("DrawSkybox");
    cmd->DrawMesh(mesh, Zemble::Matrix4x4::identity, material, 0, 0);
    context.renderContext->ExecuteCommandBuffer(*cmd);
    // Released only after execution, because the pool may hand the buffer out again.
    Zemble::CommandBufferPool::Release(cmd);
}

void SkyDraw::Unregister(SRP::ISkybox* sky) {
    auto& features = SRP::Features::Instance();
    if (features.skybox == sky) features.skybox = nullptr;
}

} // namespace Vesk::Rendering::Environment
