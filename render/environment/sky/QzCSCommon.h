#pragma once
// Random-write textures and whole-texture dispatches for the environment's compute kernels.
#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/RenderTextureFormat.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/render/RenderTexture.h"

namespace Vesk::Rendering::Environment {

class QzCSCommon {
public:
    // Keeps a texture of that size; otherwise releases it and makes a linear, unmipped,
    // bilinear random-write texture without depth.
    static void EnsureRandomWriteTexture(Zemble::Ref<Zemble::RenderTexture>& texture, Zemble::Vector2Int size,
                                         Zemble::RenderTextureFormat format);
    // Enough groups to cover every texel (the kernels skip threads past the edge).
    static void DispatchFullTexture(Zemble::ComputeShader* shader, int kernel, Zemble::Vector2Int size);
    static int GroupCount(int size, int groupSize) { return groupSize <= 0 ? 0 : (size + groupSize - 1) / groupSize; }
};

} // namespace Vesk::Rendering::Environment
