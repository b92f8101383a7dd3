#pragma once
// Reads textures as a GPU's sampler does: uv from the bottom-left, texel centres at half
// texels, the texture's wrap mode for coordinates outside 0..1 (so no read leaves the
// texture), point or bilinear filtering on the nearest mip level, trilinear between two.
#include "platform/engine/assets/Texture.h"

namespace Zemble {

class TextureSampler {
public:
    // `lod` 0 is the top level; it is clamped to the levels there are.
    static Color Sample(const Texture& texture, float u, float v, float lod = 0.0f, int slice = 0);
    static Color SampleFiltered(const Texture& texture, float u, float v, int mip, FilterMode filter, int slice = 0);
    // One texel of a level, (x, y) wrapped into it.
    static Color Fetch(const Texture& texture, int x, int y, int mip, int slice = 0);
    // A coordinate of a level `size` texels wide, wrapped into 0..size-1.
    static int Wrap(int i, int size, TextureWrapMode mode);
};

} // namespace Zemble
