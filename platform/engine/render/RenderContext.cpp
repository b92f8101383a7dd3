#include "platform/engine/render/RenderContext.h"

#include "platform/engine/base/Errors.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Culling.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/RendererDrawing.h"

namespace Zemble {

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) { queued_.push_back({buffer.name(), buffer.commands(), false}); }

void RenderContext::ExecuteCommandBufferAsync(const CommandBuffer& buffer, ComputeQueueType) {
    if (!GraphicsDevice::IsComputeOnly(buffer.commands()))
        throw ArgumentException("ExecuteCommandBufferAsync: command buffer '" + buffer.name() + "' holds commands the compute queue cannot run");
    queued_.push_back({buffer.name(), buffer.commands(), true});
}

void RenderContext::Submit() {
    auto queued = std::move(queued_);
    queued_.clear();
    GraphicsDevice& device = GraphicsDevice::current();
    for (const Queued& q : queued) {
        if (q.async) device.ExecuteAsync(q.name, q.commands);
        else device.Execute(q.name, q.commands);
    }
}

void RenderContext::SetupCameraProperties(Camera* camera) {
    if (!camera) return;
    CommandBuffer setup("SetupCameraProperties");
    RenderTexture* target = camera->targetTexture.get();
    if (target) setup.SetRenderTarget(RenderTargetIdentifier(target));
    else setup.SetRenderTarget(RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget));
    setup.SetViewProjectionMatrices(camera->worldToCameraMatrix(),
                                    Camera::GetGPUProjectionMatrix(camera->projectionMatrix(), target != nullptr));
    ExecuteCommandBuffer(setup);
}

CullingResults RenderContext::Cull(const CullingParameters& parameters) { return Culling::Cull(parameters); }

void RenderContext::DrawRenderers(const CullingResults& results, const DrawingSettings& drawing, const FilteringSettings& filtering) {
    CommandBuffer draws("DrawRenderers");
    RendererDrawing::Emit(RendererDrawing::Select(results, drawing, filtering), drawing, draws);
    ExecuteCommandBuffer(draws);
}

} // namespace Zemble
