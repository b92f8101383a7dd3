/*
 * Tests a world box against one mip level of the depth pyramid: projects its eight corners with
 * the matrix of the pyramid's frame, picks the level from the rectangle's size and compares the
 * box's nearest depth with the farthest depth read there. Cases the test can't decide answer
 * visible, so a mistake costs a needless draw and not a missing object.
 */
#include "render/modules/culling/HizOcclusion.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/ComputeKernelContext.h"
#include "render/modules/culling/CullingShaderID.h"

namespace Vesk::Rendering::SRP::Culling {

bool HizOcclusion::IsVisible(const Zemble::ComputeKernelContext& k, const Zemble::Vector3& center, const Zemble::Vector3& extents) {
    if (k.IntOr(CullingShaderID::IsUseHizCulling, 0) == 0) return true;
    const Zemble::Matrix4x4 vp = k.Matrix(CullingShaderID::LastCameraVPMatrix);
    const Zemble::ComputeTextureView level0 = k.Texture(CullingShaderID::HizMipmap);
    const int levels = std::max(1, level0.texture().mipmapCount());
    float minX = 1, minY = 1, maxX = 0, maxY = 0, nearest = 1;
    for (int i = 0; i < 8; ++i) {
        const Zemble::Vector3 corner(center.x + (i & 1 ? extents.x : -extents.x), center.y + (i & 2 ? extents.y : -extents.y),
                                     center.z + (i & 4 ? extents.z : -extents.z));
        const Zemble::Vector4 clip = vp * Zemble::Vector4(corner.x, corner.y, corner.z, 1);
        // A corner at or behind the camera plane has no usable projection, as dividing by its w
        // would flip or blow up the rectangle.
        if (clip.w <= 1e-6f) return true;
        const float x = clip.x / clip.w * 0.5f + 0.5f, y = clip.y / clip.w * 0.5f + 0.5f, z = clip.z / clip.w * 0.5f + 0.5f;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        nearest = std::min(nearest, z);
    }
    minX = std::clamp(minX, 0.0f, 1.0f), maxX = std::clamp(maxX, 0.0f, 1.0f);
    minY = std::clamp(minY, 0.0f, 1.0f), maxY = std::clamp(maxY, 0.0f, 1.0f);
    if (nearest <= 0.0f) return true;
    // The level where the rectangle covers at most 2 x 2 texels (or the smallest level).
    const float w = (maxX - minX) * float(level0.width()), h = (maxY - minY) * float(level0.height());
    // A rectangle 100 texels wide gives log2(100) = 6.64, rounded up to level 7, where it is 100 /
    // 128 = 0.78 texels wide and touches two columns at most. Rounding down to 6 would make it
    // 1.56 wide, which can straddle three.
    int level = std::clamp(int(std::ceil(std::log2(std::max({w, h, 1.0f})))), 0, levels - 1);
    const Zemble::ComputeTextureView view(&level0.texture(), level);
    // A coordinate of exactly 1 maps to width, one past the last texel, hence the clamp to width -
    // 1.
    const int x0 = std::clamp(int(minX * float(view.width())), 0, view.width() - 1), x1 = std::clamp(int(maxX * float(view.width())), 0, view.width() - 1);
    const int y0 = std::clamp(int(minY * float(view.height())), 0, view.height() - 1), y1 = std::clamp(int(maxY * float(view.height())), 0, view.height() - 1);
    float farthest = 0.0f;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) farthest = std::max(farthest, view.Load(x, y).r);
    // Equal depths count as visible, so a box is not hidden by a surface lying on its own near
    // face.
    return nearest <= farthest;
}

} // namespace Vesk::Rendering::SRP::Culling
