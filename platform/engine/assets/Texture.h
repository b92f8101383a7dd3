#pragma once
// Base of the engine's textures: a size, a name, how it is sampled, and its texels in CPU
// memory: one block per mip level holding every slice (array slices, cube faces or volume
// depth), rows from the bottom up.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/assets/PendingFills.h"
#include "platform/engine/assets/TexelFormat.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Color.h"

namespace Zemble {

// The engine's sampling numbers.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };
enum class TextureDimension { Unknown = -1, None = 0, Any = 1, Tex2D = 2, Tex3D = 3, Cube = 4, Tex2DArray = 5, CubeArray = 6 };

class Texture : public Object {
public:
    static constexpr const char* kAssetType = "Texture";
    std::string TypeName() const override { return kAssetType; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureDimension dimension() const { return dimension_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    float mipMapBias() const { return mipMapBias_; }
    void SetMipMapBias(float bias) { mipMapBias_ = bias; }
    int anisoLevel() const { return anisoLevel_; }
    void SetAnisoLevel(int level) { anisoLevel_ = level; }
    // 1 without a mip chain.
    int mipmapCount() const { return mipmapCount_; }

    // The texel memory. A texture without memory (a render texture not created, or
    // released) has no levels.
    TexelLayout texelLayout() const { return layout_; }
    bool hasTexels() const { return !levels_.empty(); }
    int levelCount() const { return int(levels_.size()); }
    // Size of a mip level; slices: array slices, 6 cube faces, or the level's volume depth.
    int MipWidth(int mip) const;
    int MipHeight(int mip) const;
    int MipSlices(int mip) const;
    // Whether (x, y, slice) lies in level `mip`.
    bool Contains(int x, int y, int slice, int mip) const;
    // Raise ArgumentException outside the level.
    Color LoadTexel(int x, int y, int slice = 0, int mip = 0) const;
    void StoreTexel(int x, int y, const Color& value, int slice = 0, int mip = 0);
    std::span<const uint8_t> LevelBytes(int mip) const;
    std::span<uint8_t> MutableLevelBytes(int mip);
    // Whole slices of a level, texel by texel in row order.
    std::vector<Color> ReadSlice(int slice, int mip) const;
    void WriteSlice(std::span<const Color> colors, int slice, int mip);
    // Sets every texel of one slice of a level to `value` (one encode, then copies).
    void FillSlice(const Color& value, int slice, int mip);
    // Fills each level from its parent with a 2 x 2 box filter (volume levels per slice).
    void GenerateMips();

    // The size of a level of a chain starting at `size`.
    static int MipSize(int size, int mip) { return size >> mip > 0 ? size >> mip : 1; }
    // Levels of a full chain down to 1 x 1.
    static int FullMipCount(int width, int height, int depth = 1);

protected:
    // Gives the texture `mips` levels of zeroed memory; volume textures halve their slices
    // per level too. Raises ArgumentException for sizes that are negative or too large.
    void AllocateTexels(TexelLayout layout, int width, int height, int slices, int mips, bool volume);
    void FreeTexels();
    void CopyTextureState(const Texture& from);

    struct Level {
        int width = 0, height = 0, slices = 0;
        std::vector<uint8_t> bytes;
    };
    const Level& LevelAt(int mip) const;
    size_t TexelOffset(const Level& level, int x, int y, int slice) const;

    int width_ = 0;
    int height_ = 0;
    TextureDimension dimension_ = TextureDimension::Tex2D;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    float mipMapBias_ = 0.0f;
    int anisoLevel_ = 1;
    int mipmapCount_ = 1;
    TexelLayout layout_ = TexelLayout::RGBA8;
    std::vector<Level> levels_;

    // Slices filled with one value are written when their memory is next touched (PendingFills):
    // every access to the texel memory settles them first.
    void Settle() const {
        if (pending_.waiting()) SettleSlow();
    }

private:
    void SettleSlow() const;
    PendingFills pending_;
};

} // namespace Zemble
