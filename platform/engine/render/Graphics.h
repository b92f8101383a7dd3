#pragma once
// Immediate GPU calls: each runs at once on the current graphics device, logged as a command
// buffer of its own name ("Graphics.Blit" ...).
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/ComputeQueueType.h"
#include "platform/engine/render/RenderTexture.h"

namespace Zemble {

class Graphics {
public:
    static void ExecuteCommandBuffer(const CommandBuffer& buffer);
    // Runs a compute-only buffer on the asynchronous compute queue (ArgumentException for a
    // buffer with other commands).
    static void ExecuteCommandBufferAsync(const CommandBuffer& buffer, ComputeQueueType queueType = ComputeQueueType::Default);
    // Null destination: the camera target.
    static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr, int pass = -1);
    static void CopyTexture(Texture* src, Texture* dst);
    static void CopyTexture(Texture* src, int srcElement, Texture* dst, int dstElement);
    static void CopyTexture(Texture* src, int srcElement, int srcMip, Texture* dst, int dstElement, int dstMip);
    static void CopyTexture(Texture* src, int srcElement, int srcMip, int srcX, int srcY, int srcWidth, int srcHeight,
                            Texture* dst, int dstElement, int dstMip, int dstX, int dstY);
    static void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer, int submeshIndex = 0,
                         const MaterialPropertyBlock* properties = nullptr);
};

} // namespace Zemble
