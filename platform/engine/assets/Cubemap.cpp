/*
 * Sets up a cube's texels as six square slices, with full mips or one level, and turns face values
 * into slice numbers.
 */
#include "platform/engine/assets/Cubemap.h"

#include "platform/engine/base/Errors.h"

namespace Zemble {

Cubemap::Cubemap(int width, TextureFormat format, bool mipChain) : format_(format) {
    if (width <= 0) throw ArgumentException("Cubemap size must be positive");
    dimension_ = TextureDimension::Cube;
    AllocateTexels(Texture2D::LayoutOf(format), width, width, 6, mipChain ? FullMipCount(width, width) : 1, false);
}

// Unknown (-1) throws here, before it can index a slice.
int Cubemap::Face(CubemapFace face) {
    int n = int(face);
    if (n < 0 || n > 5) throw ArgumentException("Cubemap face " + std::to_string(n) + " is not a face");
    return n;
}

} // namespace Zemble
