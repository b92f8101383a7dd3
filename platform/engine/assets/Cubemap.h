#pragma once
// A cube texture: six square faces, each with its own mip chain.
#include <span>
#include <vector>

#include "platform/engine/assets/Texture2D.h"

namespace Zemble {

// The engine's face numbers; a face is a slice of the cube's memory.
enum class CubemapFace { Unknown = -1, PositiveX = 0, NegativeX = 1, PositiveY = 2, NegativeY = 3, PositiveZ = 4, NegativeZ = 5 };

class Cubemap : public Texture {
public:
    Cubemap(int width, TextureFormat format, bool mipChain = false);
    std::string TypeName() const override { return "Cubemap"; }
    TextureFormat format() const { return format_; }
    Color GetPixel(CubemapFace face, int x, int y, int mip = 0) const { return LoadTexel(x, y, Face(face), mip); }
    void SetPixel(CubemapFace face, int x, int y, const Color& c, int mip = 0) { StoreTexel(x, y, c, Face(face), mip); }
    std::vector<Color> GetPixels(CubemapFace face, int mip = 0) const { return ReadSlice(Face(face), mip); }
    void SetPixels(std::span<const Color> colors, CubemapFace face, int mip = 0) { WriteSlice(colors, Face(face), mip); }
    void Apply(bool updateMipmaps = true) {
        if (updateMipmaps) GenerateMips();
    }

private:
    static int Face(CubemapFace face);
    TextureFormat format_;
};

} // namespace Zemble
