#pragma once
// An array of 2D textures of one size and format, each slice with its own mip chain.
#include <span>
#include <vector>

#include "platform/engine/assets/Texture2D.h"

namespace Zemble {

class Texture2DArray : public Texture {
public:
    Texture2DArray(int width, int height, int depth, TextureFormat format, bool mipChain = false);
    std::string TypeName() const override { return "Texture2DArray"; }
    TextureFormat format() const { return format_; }
    // The number of slices.
    int depth() const { return depth_; }
    Color GetPixel(int x, int y, int slice, int mip = 0) const { return LoadTexel(x, y, slice, mip); }
    void SetPixel(int x, int y, int slice, const Color& c, int mip = 0) { StoreTexel(x, y, c, slice, mip); }
    std::vector<Color> GetPixels(int slice, int mip = 0) const { return ReadSlice(slice, mip); }
    void SetPixels(std::span<const Color> colors, int slice, int mip = 0) { WriteSlice(colors, slice, mip); }
    void Apply(bool updateMipmaps = true) {
        if (updateMipmaps) GenerateMips();
    }

private:
    TextureFormat format_;
    int depth_;
};

} // namespace Zemble
