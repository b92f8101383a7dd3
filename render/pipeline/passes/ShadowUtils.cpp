/*
 * Picks the shadow map's format and filtering, creates its texture, and builds the matrices that
 * take a world position to a cascade's tile. ComputeShadowTransform maps onto the whole 0 to 1
 * texture range, and ApplyTileTransform then narrows that to one tile, so it must come second.
 */
#include "render/pipeline/passes/ShadowUtils.h"

#include <algorithm>

#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/RenderTexture.h"

namespace Vesk::Rendering::SRP {

Zemble::RenderTextureFormat ShadowUtils::shadowmapFormat() {
    // The first call asks the device and fixes the answer for the rest of the run.
    static const Zemble::RenderTextureFormat format =
        Zemble::SystemInfo::SupportsRenderTextureFormat(Zemble::RenderTextureFormat::Shadowmap) &&
                Zemble::SystemInfo::graphicsDeviceType() != Zemble::GraphicsDeviceType::OpenGLES2
            ? Zemble::RenderTextureFormat::Shadowmap
            : Zemble::RenderTextureFormat::Depth;
    return format;
}

// Metal devices whose graphics tier asks for point-filtered shadows.
bool ShadowUtils::forcePointSampling() {
    return Zemble::SystemInfo::graphicsDeviceType() == Zemble::GraphicsDeviceType::Metal &&
           Zemble::GraphicsSettings::HasShaderDefine(kMetalShadowsUsePointFiltering);
}

// The texture is a pooled temporary, so its holder gives it back through ReleaseTemporary.
Zemble::RenderTexture* ShadowUtils::CreateShadowTexture(int32_t width, int32_t height, int32_t depthBits) {
    Zemble::RenderTexture* texture = Zemble::RenderTexture::GetTemporary(width, height, depthBits, shadowmapFormat());
    texture->SetName("ShadowMap");
    texture->SetFilterMode(forcePointSampling() ? Zemble::FilterMode::Point : Zemble::FilterMode::Bilinear);
    texture->SetWrapMode(Zemble::TextureWrapMode::Clamp);
    return texture;
}

int32_t ShadowUtils::MaxTileResolution(int32_t width, int32_t height, int32_t tileCount) {
    // Halves the tile until enough fit: a 2048 x 2048 atlas with 4 tiles holds one at 2048 and
    // four at 1024, so 1024 is returned. The search stops at 1 even if the tiles still do not fit.
    int32_t r = std::min(width, height);
    while (r > 1 && (width / r) * height / r < tileCount) r /= 2;
    return r;
}

Zemble::Matrix4x4 ShadowUtils::ComputeShadowTransform(Zemble::Matrix4x4 projection, const Zemble::Matrix4x4& view) {
    if (Zemble::SystemInfo::usesReversedZBuffer()) {
        projection.m20 = -projection.m20;
        projection.m21 = -projection.m21;
        projection.m22 = -projection.m22;
        projection.m23 = -projection.m23;
    }
    Zemble::Matrix4x4 s = Zemble::Matrix4x4::identity;
    // Scale and offset of one half take clip space to texture space: -1 becomes 0 and 1 becomes 1.
    s.m00 = s.m11 = s.m22 = 0.5f;
    s.m03 = s.m13 = s.m23 = 0.5f;
    return s * (projection * view);
}

void ShadowUtils::ApplyTileTransform(ShadowSliceData& slice, int32_t width, int32_t height) {
    Zemble::Matrix4x4 t = Zemble::Matrix4x4::identity;
    // A 1024 tile at offsetX 1024 in a 2048 wide atlas gets scale 0.5 and offset 0.5, so u covers
    // 0.5 to 1.
    t.m00 = float(slice.resolution) / float(width);
    t.m11 = float(slice.resolution) / float(height);
    t.m03 = float(slice.offsetX) / float(width);
    t.m13 = float(slice.offsetY) / float(height);
    // Updates the matrix in place, so a second call on the same slice would shrink it again.
    slice.shadowTransform = t * slice.shadowTransform;
}

} // namespace Vesk::Rendering::SRP
