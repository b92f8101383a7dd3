/*
 * Offers immediate forms of GPU calls. Each blit, copy or mesh draw records a one-command buffer
 * on the stack and sends it through ExecuteCommandBuffer, which runs it on the current device
 * before returning and adds the elapsed time to the frame's GPU time. The asynchronous entry takes
 * another path: it accepts only compute work, hands the buffer to the device's compute queue and
 * adds no time.
 */
#include "platform/engine/render/Graphics.h"

#include <chrono>

#include "platform/engine/render/FrameTimings.h"

#include "platform/engine/base/Errors.h"
#include "platform/engine/render/GraphicsDevice.h"

namespace Zemble {

namespace {
// A null texture is refused here, before anything is recorded, so the caller gets the exception.
// An engine exception raised later, while the device runs the command, is caught there and only
// logged.
void Require(const Texture* t, const char* what) {
    if (!t) throw ArgumentNullException(std::string(what) + " is null");
}
} // namespace

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    auto start = std::chrono::steady_clock::now();
    GraphicsDevice::current().Execute(buffer);
    // Execute works through its commands before it returns, so the wall time around it is what the
    // frame is charged. The steady clock cannot jump back when the system time is changed.
    FrameTimings::AddGpuTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void Graphics::ExecuteCommandBufferAsync(const CommandBuffer& buffer, ComputeQueueType) {
    // Checked before anything runs: one unfit command refuses the whole buffer.
    if (!GraphicsDevice::IsComputeOnly(buffer.commands()))
        throw ArgumentException("ExecuteCommandBufferAsync: command buffer '" + buffer.name() + "' holds commands the compute queue cannot run");
    GraphicsDevice::current().ExecuteAsync(buffer);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    CommandBuffer cb("Graphics.Blit");
    cb.Blit(RenderTargetIdentifier(source), destination ? RenderTargetIdentifier(destination) : RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget),
            material, pass);
    ExecuteCommandBuffer(cb);
}

void Graphics::CopyTexture(Texture* src, Texture* dst) {
    Require(src, "CopyTexture source"), Require(dst, "CopyTexture destination");
    CommandBuffer cb("Graphics.CopyTexture");
    cb.CopyTexture(src, dst);
    ExecuteCommandBuffer(cb);
}

void Graphics::CopyTexture(Texture* src, int srcElement, Texture* dst, int dstElement) {
    Require(src, "CopyTexture source"), Require(dst, "CopyTexture destination");
    CommandBuffer cb("Graphics.CopyTexture");
    cb.CopyTexture(src, srcElement, dst, dstElement);
    ExecuteCommandBuffer(cb);
}

void Graphics::CopyTexture(Texture* src, int srcElement, int srcMip, Texture* dst, int dstElement, int dstMip) {
    Require(src, "CopyTexture source"), Require(dst, "CopyTexture destination");
    CommandBuffer cb("Graphics.CopyTexture");
    cb.CopyTexture(src, srcElement, srcMip, dst, dstElement, dstMip);
    ExecuteCommandBuffer(cb);
}

void Graphics::CopyTexture(Texture* src, int srcElement, int srcMip, int srcX, int srcY, int srcWidth, int srcHeight, Texture* dst,
                           int dstElement, int dstMip, int dstX, int dstY) {
    Require(src, "CopyTexture source"), Require(dst, "CopyTexture destination");
    CommandBuffer cb("Graphics.CopyTexture");
    cb.CopyTexture(src, srcElement, srcMip, srcX, srcY, srcWidth, srcHeight, dst, dstElement, dstMip, dstX, dstY);
    ExecuteCommandBuffer(cb);
}

void Graphics::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int /*layer: culling comes with cameras*/,
                        int submeshIndex, const MaterialPropertyBlock* properties) {
    CommandBuffer cb("Graphics.DrawMesh");
    // The -1 stands in the pass position and draws every pass of the material.
    cb.DrawMesh(mesh, matrix, material, submeshIndex, -1, properties);
    ExecuteCommandBuffer(cb);
}

} // namespace Zemble
