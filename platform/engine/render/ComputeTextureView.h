#pragma once
// A kernel's access to one mip level of a bound texture. Texels outside the level raise
// IndexOutOfRangeException, so the dispatch is logged as an error and the write never lands.
#include "platform/engine/assets/Texture.h"

namespace Zemble {

class ComputeTextureView {
public:
    ComputeTextureView(Texture* texture, int mip) : texture_(texture), mip_(mip) {}

    int mip() const { return mip_; }
    int width() const { return texture_->MipWidth(mip_); }
    int height() const { return texture_->MipHeight(mip_); }
    int slices() const { return texture_->MipSlices(mip_); }
    Color Load(int x, int y, int slice = 0) const;
    void Store(int x, int y, const Color& value, int slice = 0) const;
    Texture& texture() const { return *texture_; }

private:
    void Check(int x, int y, int slice) const;

    Texture* texture_;
    int mip_;
};

} // namespace Zemble
