/*
 * Bounds-checks each texel access against the bound mip level before passing it on to the texture.
 */
#include "platform/engine/render/ComputeTextureView.h"

#include "platform/engine/base/Errors.h"

namespace Zemble {

// Coordinates are in texels of the view's mip, not of level 0. Throwing here, before StoreTexel is
// reached, keeps the texture unchanged.
void ComputeTextureView::Check(int x, int y, int slice) const {
    if (!texture_->Contains(x, y, slice, mip_))
        throw IndexOutOfRangeException("texel (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(slice) + ") is outside mip " +
                                       std::to_string(mip_) + " of texture '" + texture_->name() + "'");
}

Color ComputeTextureView::Load(int x, int y, int slice) const {
    Check(x, y, slice);
    return texture_->LoadTexel(x, y, slice, mip_);
}

void ComputeTextureView::Store(int x, int y, const Color& value, int slice) const {
    Check(x, y, slice);
    texture_->StoreTexel(x, y, value, slice, mip_);
}

} // namespace Zemble
