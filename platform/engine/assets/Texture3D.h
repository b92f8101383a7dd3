#pragma once
// A volume texture; each mip level halves the depth as well.
#include <span>
#include <vector>

#include "platform/engine/assets/Texture2D.h"

namespace Zemble {

class Texture3D : public Texture {
public:
    Texture3D(int width, int height, int depth, TextureFormat format, bool mipChain = false);
    std::string TypeName() const override { return "Texture3D"; }
    TextureFormat format() const { return format_; }
    int depth() const { return depth_; }
    Color GetPixel(int x, int y, int z, int mip = 0) const { return LoadTexel(x, y, z, mip); }
    void SetPixel(int x, int y, int z, const Color& c, int mip = 0) { StoreTexel(x, y, c, z, mip); }
    // Every texel of a level, slice by slice.
    std::vector<Color> GetPixels(int mip = 0) const;
    void SetPixels(std::span<const Color> colors, int mip = 0);
    void Apply(bool updateMipmaps = true) {
        if (updateMipmaps) GenerateMips();
    }

private:
    TextureFormat format_;
    int depth_;
};

} // namespace Zemble
