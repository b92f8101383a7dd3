/*
 * Samples textures on the CPU. Sample turns lod into one mip level or a pair and passes each to
 * SampleFiltered, which maps uv to texel positions, wraps them and blends what Tap reads; Fetch
 * reads a single texel without filtering. Bounds are kept in layers: Sample and Fetch clamp the
 * level, ViewOf the slice and Wrap the coordinates, while Tap itself checks nothing.
 */
#include "platform/engine/render/TextureSampler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Zemble {

namespace {

const std::array<float, 256>& ByteToFloat() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[size_t(i)] = float(i) / 255.0f;
        return t;
    }();
    return table;
}

inline Color LoadAt(TexelLayout layout, const uint8_t* p) {
    if (layout == TexelLayout::RGBA8) {
        const auto& n = ByteToFloat();
        return Color(n[p[0]], n[p[1]], n[p[2]], n[p[3]]);
    }
    return TexelFormat::Load(layout, p);
}

// One level's memory and shape, looked up once per sample.
struct LevelView {
    const uint8_t* bytes;
    int width, height;
    size_t texel;
    size_t sliceOffset;
};

// The slice is clamped but the mip is used as given, so callers must pass a level that exists. The
// offset is in bytes: slice 2 of a 4x4 level with 4-byte texels starts at 2 * 4 * 4 * 4 = 128.
LevelView ViewOf(const Texture& t, int mip, int slice) {
    auto bytes = t.LevelBytes(mip);
    int w = t.MipWidth(mip), h = t.MipHeight(mip);
    int slices = t.MipSlices(mip);
    slice = std::clamp(slice, 0, std::max(0, slices - 1));
    size_t texel = TexelFormat::BytesPerTexel(t.texelLayout());
    return {bytes.data(), w, h, texel, size_t(slice) * size_t(w) * size_t(h) * texel};
}

inline Color Tap(const Texture& t, const LevelView& l, int x, int y) {
    return LoadAt(t.texelLayout(), l.bytes + l.sliceOffset + (size_t(y) * size_t(l.width) + size_t(x)) * l.texel);
}

} // namespace

int TextureSampler::Wrap(int i, int size, TextureWrapMode mode) {
    if (size <= 1) return 0;
    switch (mode) {
    case TextureWrapMode::Clamp: return std::clamp(i, 0, size - 1);
    // The pattern repeats every two widths, its second half reversed. For size 4 the period is 8:
    // 4 gives 3, 7 gives 0, and -1 becomes 7 and so 0.
    case TextureWrapMode::Mirror: {
        int period = 2 * size;
        int m = i % period;
        if (m < 0) m += period;
        return m < size ? m : period - 1 - m;
    }
    // Reflects once about zero, then clamps: for size 4, -1 gives 0, -3 gives 2 and -9 gives 3.
    case TextureWrapMode::MirrorOnce: {
        if (i < 0) i = -i - 1;
        return std::min(i, size - 1);
    }
    case TextureWrapMode::Repeat:
    default: {
        // C++ remainders keep the sign of the dividend, so for size 4, -1 leaves -1 and needs the
        // size added to reach 3.
        int m = i % size;
        return m < 0 ? m + size : m;
    }
    }
}

Color TextureSampler::Fetch(const Texture& t, int x, int y, int mip, int slice) {
    if (!t.hasTexels()) return Color(1, 1, 1, 1);
    mip = std::clamp(mip, 0, t.levelCount() - 1);
    LevelView l = ViewOf(t, mip, slice);
    if (l.width <= 0 || l.height <= 0) return Color(0, 0, 0, 0);
    return Tap(t, l, Wrap(x, l.width, t.wrapMode()), Wrap(y, l.height, t.wrapMode()));
}

// Expects a texture with texels and an existing level; Sample ensures both before calling.
Color TextureSampler::SampleFiltered(const Texture& t, float u, float v, int mip, FilterMode filter, int slice) {
    LevelView l = ViewOf(t, mip, slice);
    if (l.width <= 0 || l.height <= 0) return Color(0, 0, 0, 0);
    TextureWrapMode wrap = t.wrapMode();
    // Keeps float-to-int conversions defined for any uv, NaN included.
    auto bounded = [](float f) { return std::isfinite(f) ? std::clamp(f, -1.0e7f, 1.0e7f) : 0.0f; };
    float fx = bounded(u) * float(l.width), fy = bounded(v) * float(l.height);
    if (filter == FilterMode::Point) {
        int x = Wrap(int(std::floor(fx)), l.width, wrap), y = Wrap(int(std::floor(fy)), l.height, wrap);
        return Tap(t, l, x, y);
    }
    // Shifts to texel centres. At width 4, u = 0.5 gives 1.5, an even blend of texels 1 and 2; u =
    // 0 gives -0.5, where Repeat blends texels 3 and 0 and Clamp reads texel 0 twice.
    fx -= 0.5f, fy -= 0.5f;
    float x0f = std::floor(fx), y0f = std::floor(fy);
    float ax = fx - x0f, ay = fy - y0f;
    int x0 = int(x0f), y0 = int(y0f);
    int xa = Wrap(x0, l.width, wrap), xb = Wrap(x0 + 1, l.width, wrap);
    int ya = Wrap(y0, l.height, wrap), yb = Wrap(y0 + 1, l.height, wrap);
    Color c00 = Tap(t, l, xa, ya), c10 = Tap(t, l, xb, ya), c01 = Tap(t, l, xa, yb), c11 = Tap(t, l, xb, yb);
    Color bottom = c00 + (c10 - c00) * ax;
    Color top = c01 + (c11 - c01) * ax;
    return bottom + (top - bottom) * ay;
}

Color TextureSampler::Sample(const Texture& t, float u, float v, float lod, int slice) {
    if (!t.hasTexels()) return Color(1, 1, 1, 1);
    int last = t.levelCount() - 1;
    // Tested before the clamp, which would let NaN through to the integer conversion. Infinity
    // also ends up at level 0.
    if (!std::isfinite(lod)) lod = 0.0f;
    lod = std::clamp(lod, 0.0f, float(last));
    FilterMode filter = t.filterMode();
    if (filter == FilterMode::Trilinear && last > 0) {
        int m0 = int(std::floor(lod));
        float f = lod - float(m0);
        Color a = SampleFiltered(t, u, v, m0, FilterMode::Bilinear, slice);
        // A whole lod needs one level only, and stopping at the last keeps m0 + 1 in range.
        if (f <= 0.0f || m0 >= last) return a;
        Color b = SampleFiltered(t, u, v, m0 + 1, FilterMode::Bilinear, slice);
        return a + (b - a) * f;
    }
    int mip = int(std::floor(lod + 0.5f));
    return SampleFiltered(t, u, v, mip, filter == FilterMode::Trilinear ? FilterMode::Bilinear : filter, slice);
}

} // namespace Zemble
