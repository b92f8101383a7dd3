/*
 * Allocates a volume texture and moves whole levels in and out as one flat list of colors, slice
 * after slice, on top of the per-slice ReadSlice and WriteSlice.
 */
#include "platform/engine/assets/Texture3D.h"

#include "platform/engine/base/Errors.h"

namespace Zemble {

Texture3D::Texture3D(int width, int height, int depth, TextureFormat format, bool mipChain) : format_(format), depth_(depth) {
    if (width <= 0 || height <= 0 || depth <= 0) throw ArgumentException("Texture3D size must be positive");
    dimension_ = TextureDimension::Tex3D;
    AllocateTexels(Texture2D::LayoutOf(format), width, height, depth, mipChain ? FullMipCount(width, height, depth) : 1, true);
}

std::vector<Color> Texture3D::GetPixels(int mip) const {
    std::vector<Color> out;
    for (int z = 0; z < MipSlices(mip); ++z) {
        auto slice = ReadSlice(z, mip);
        out.insert(out.end(), slice.begin(), slice.end());
    }
    return out;
}

void Texture3D::SetPixels(std::span<const Color> colors, int mip) {
    size_t per = size_t(MipWidth(mip)) * size_t(MipHeight(mip));
    // Checked before any write, so a wrong count changes no texel. A level of 2 x 2 x 2 takes 8
    // colors, 4 for each slice.
    if (colors.size() != per * size_t(MipSlices(mip))) throw ArgumentException("Texture3D pixel count does not match the level");
    for (int z = 0; z < MipSlices(mip); ++z) WriteSlice(colors.subspan(size_t(z) * per, per), z, mip);
}

} // namespace Zemble
