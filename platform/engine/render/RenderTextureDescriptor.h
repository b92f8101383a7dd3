#pragma once
// Everything that makes two render textures interchangeable: the temporary pool reuses a
// texture only for an equal descriptor.
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/RenderTextureFormat.h"

namespace Zemble {

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::Default;
    int depthBufferBits = 0;  // 0, 16, 24 or 32
    int msaaSamples = 1;      // 1, 2, 4 or 8
    TextureDimension dimension = TextureDimension::Tex2D;
    int volumeDepth = 1;      // slices of arrays and volumes
    int mipCount = -1;        // -1: a full chain when useMipMap
    bool useMipMap = false;
    bool autoGenerateMips = true;
    bool enableRandomWrite = false;
    bool useDynamicScale = false;
    bool sRGB = false;

    RenderTextureDescriptor() = default;
    RenderTextureDescriptor(int w, int h, RenderTextureFormat format = RenderTextureFormat::Default, int depthBits = 0)
        : width(w), height(h), colorFormat(format), depthBufferBits(depthBits) {}
    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

} // namespace Zemble
