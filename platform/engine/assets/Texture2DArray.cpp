/*
 * Sets up storage for an array of equal-sized 2D slices; the mip count comes from width and height
 * alone, because depth here counts slices and is not halved.
 */
#include "platform/engine/assets/Texture2DArray.h"

#include "platform/engine/base/Errors.h"

namespace Zemble {

Texture2DArray::Texture2DArray(int width, int height, int depth, TextureFormat format, bool mipChain)
    : format_(format), depth_(depth) {
    if (width <= 0 || height <= 0 || depth <= 0) throw ArgumentException("Texture2DArray size must be positive");
    dimension_ = TextureDimension::Tex2DArray;
    AllocateTexels(Texture2D::LayoutOf(format), width, height, depth, mipChain ? FullMipCount(width, height) : 1, false);
}

} // namespace Zemble
