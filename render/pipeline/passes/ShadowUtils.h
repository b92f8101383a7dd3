#pragma once
// The shadow atlas factory and the shadow matrix helpers.
#include <cstdint>

#include "platform/engine/core/RenderTextureFormat.h"
#include "platform/engine/math/Matrix4x4.h"
#include "render/pipeline/passes/ShadowSliceData.h"

namespace Zemble {
class RenderTexture;
}

namespace Vesk::Rendering::SRP {

class ShadowUtils {
public:
    static Zemble::RenderTextureFormat shadowmapFormat();
    // The engine's shader define by which a graphics tier asks for point-filtered shadows on Metal.
    static constexpr const char* kMetalShadowsUsePointFiltering = "ZEMBLE_METAL_SHADOWS_USE_POINT_FILTERING";
    static bool forcePointSampling();
    static Zemble::RenderTexture* CreateShadowTexture(int32_t width, int32_t height, int32_t depthBits);
    static int32_t MaxTileResolution(int32_t atlasWidth, int32_t atlasHeight, int32_t tileCount);
    // World to shadow texture space; the projection's depth row is flipped on reversed-Z devices.
    static Zemble::Matrix4x4 ComputeShadowTransform(Zemble::Matrix4x4 projection, const Zemble::Matrix4x4& view);
    static void ApplyTileTransform(ShadowSliceData& slice, int32_t atlasWidth, int32_t atlasHeight);
};

} // namespace Vesk::Rendering::SRP
