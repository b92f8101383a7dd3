#pragma once
// Everything that makes two render textures interchangeable: the temporary pool reuses a
// texture only for an equal descriptor.
#include "platform/engine/assets/Texture.h"

namespace Zemble {

// The engine's render-texture format numbers.
enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Shadowmap = 3,
    RGB565 = 4,
    Default = 7,
    DefaultHDR = 9,
    ARGBFloat = 11,
    RGFloat = 12,
    RGHalf = 13,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
    RGB111110Float = 22,
    R16 = 28,
};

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
