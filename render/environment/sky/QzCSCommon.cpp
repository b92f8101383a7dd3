/*
 * Creates the textures that compute kernels write to and runs a kernel over a whole texture;
 * callers pass the same size to both steps.
 */
#include "render/environment/sky/QzCSCommon.h"

#include "platform/engine/core/Object.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/Graphics.h"

namespace Vesk::Rendering::Environment {

void QzCSCommon::EnsureRandomWriteTexture(Zemble::Ref<Zemble::RenderTexture>& texture, Zemble::Vector2Int size,
                                          Zemble::RenderTextureFormat format) {
    // Only the size decides whether a texture is kept; the format counts just when a new one is
    // made.
    if (texture && texture->width() == size.x && texture->height() == size.y) return;
    if (texture) {
        texture->Release();
        Zemble::Object::DestroyImmediate(texture);
    }
    Zemble::RenderTextureDescriptor d(size.x, size.y, format, 0);
    d.useMipMap = false;
    d.sRGB = false;
    // Must be set in the descriptor before creation, or kernels could not write to the texture.
    d.enableRandomWrite = true;
    texture = Zemble::Object::Create<Zemble::RenderTexture>(d);
    texture->SetFilterMode(Zemble::FilterMode::Bilinear);
    texture->Create();
}

void QzCSCommon::DispatchFullTexture(Zemble::ComputeShader* shader, int kernel, Zemble::Vector2Int size) {
    if (!shader) return;
    uint32_t x = 1, y = 1, z = 1;
    shader->GetKernelThreadGroupSizes(kernel, x, y, z);
    Zemble::CommandBuffer cmd("QzCSCommon");
    // Group counts round up: 513 texels in groups of 8 give 65 groups, which reach 520.
    cmd.DispatchCompute(shader, kernel, GroupCount(size.x, int(x)), GroupCount(size.y, int(y)), 1);
    Zemble::Graphics::ExecuteCommandBuffer(cmd);
}

} // namespace Vesk::Rendering::Environment
