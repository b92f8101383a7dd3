/*
 * Holds a texture's mip chain in CPU memory and reads or writes it by texel, slice or whole level.
 * Each level is one block of bytes addressed through TexelOffset, with TexelFormat doing the
 * encoding. FillSlice only records its work, so code that touches the bytes checks its arguments,
 * calls Settle, and then goes to memory. Replacing or freeing the levels drops waiting fills,
 * since they refer to the old memory.
 */
#include "platform/engine/assets/Texture.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {
// The limit covers all levels and slices together, and reaching it exactly is allowed: one 16384 x
// 8192 RGBAFloat level is 2^31 bytes and passes.
constexpr size_t kMaxTextureBytes = size_t(1) << 31;
} // namespace

void Texture::SettleSlow() const {
    pending_.Settle([this](const PendingFills::Fill& fill) {
        // Logically const: the texels read the same before and after.
        Level& l = const_cast<std::vector<Level>&>(levels_)[size_t(fill.mip)];
        const size_t count = size_t(l.width) * size_t(l.height);
        // The texel was encoded when the fill was recorded, but its size comes from the current
        // layout, so layout_ must not change while fills wait.
        TexelFormat::Fill(l.bytes.data() + TexelOffset(l, 0, 0, fill.slice), fill.texel.data(), TexelFormat::BytesPerTexel(layout_), count);
    });
}

void Texture::FreeTexels() {
    // A fill left waiting would later index a level that no longer exists.
    pending_.Drop();
    levels_.clear();
}

int Texture::FullMipCount(int width, int height, int depth) {
    int levels = 1;
    // Halves the longest side until it reaches 1: 256 x 64 takes 8 halvings, so 9 levels. A size
    // of zero still counts as one level.
    for (int size = std::max({width, height, depth}); size > 1; size /= 2) ++levels;
    return levels;
}

void Texture::AllocateTexels(TexelLayout layout, int width, int height, int slices, int mips, bool volume) {
    if (width < 0 || height < 0 || slices < 0) throw ArgumentException("Texture size must not be negative");
    if (mips < 1) mips = 1;
    // Only a volume's slices lengthen the chain: 4 x 4 with 32 array slices allows 3 levels, but
    // as a volume 32 deep it allows 6.
    mips = std::min(mips, FullMipCount(width, height, volume ? slices : 1));
    // The levels are built aside, so an exception for size or memory leaves the texture's current
    // texels and fields as they were.
    std::vector<Level> levels;
    size_t total = 0;
    for (int mip = 0; mip < mips; ++mip) {
        Level level;
        // MipSize never returns less than 1, so a zero dimension is kept at zero here.
        level.width = width == 0 ? 0 : MipSize(width, mip);
        level.height = height == 0 ? 0 : MipSize(height, mip);
        level.slices = volume ? (slices == 0 ? 0 : MipSize(slices, mip)) : slices;
        size_t bytes = size_t(level.width) * size_t(level.height) * size_t(level.slices) * TexelFormat::BytesPerTexel(layout);
        total += bytes;
        if (total > kMaxTextureBytes) throw ArgumentException("Texture is too large");
        level.bytes.assign(bytes, 0);
        levels.push_back(std::move(level));
    }
    pending_.Drop();
    layout_ = layout;
    width_ = width;
    height_ = height;
    mipmapCount_ = mips;
    levels_ = std::move(levels);
}

void Texture::CopyTextureState(const Texture& from) {
    // The source's waiting fills are not copied, so they must be written into its levels before
    // those are. This texture's own fills are dropped because its memory is replaced.
    from.Settle();
    pending_.Drop();
    width_ = from.width_;
    height_ = from.height_;
    dimension_ = from.dimension_;
    filterMode_ = from.filterMode_;
    wrapMode_ = from.wrapMode_;
    mipMapBias_ = from.mipMapBias_;
    anisoLevel_ = from.anisoLevel_;
    mipmapCount_ = from.mipmapCount_;
    layout_ = from.layout_;
    levels_ = from.levels_;
}

const Texture::Level& Texture::LevelAt(int mip) const {
    if (mip < 0 || mip >= int(levels_.size()))
        throw ArgumentException("Mip level " + std::to_string(mip) + " is outside the texture's " + std::to_string(levels_.size()) + " levels");
    return levels_[size_t(mip)];
}

int Texture::MipWidth(int mip) const { return LevelAt(mip).width; }
int Texture::MipHeight(int mip) const { return LevelAt(mip).height; }
int Texture::MipSlices(int mip) const { return LevelAt(mip).slices; }

bool Texture::Contains(int x, int y, int slice, int mip) const {
    if (mip < 0 || mip >= int(levels_.size())) return false;
    const Level& l = levels_[size_t(mip)];
    return x >= 0 && y >= 0 && slice >= 0 && x < l.width && y < l.height && slice < l.slices;
}

size_t Texture::TexelOffset(const Level& level, int x, int y, int slice) const {
    // Texels run along a row, then row by row, then slice by slice. In a 4 x 2 RGBA8 level, x 1, y
    // 1, slice 1 is texel (1 * 2 + 1) * 4 + 1 = 13, at byte 52.
    return ((size_t(slice) * size_t(level.height) + size_t(y)) * size_t(level.width) + size_t(x)) * TexelFormat::BytesPerTexel(layout_);
}

Color Texture::LoadTexel(int x, int y, int slice, int mip) const {
    if (!Contains(x, y, slice, mip)) throw ArgumentException("Texel is outside the texture");
    Settle();
    const Level& l = levels_[size_t(mip)];
    return TexelFormat::Load(layout_, l.bytes.data() + TexelOffset(l, x, y, slice));
}

void Texture::StoreTexel(int x, int y, const Color& value, int slice, int mip) {
    if (!Contains(x, y, slice, mip)) throw ArgumentException("Texel is outside the texture");
    Settle();
    Level& l = levels_[size_t(mip)];
    TexelFormat::Store(layout_, l.bytes.data() + TexelOffset(l, x, y, slice), value);
}

std::span<const uint8_t> Texture::LevelBytes(int mip) const {
    const Level& l = LevelAt(mip);
    Settle();
    return l.bytes;
}

// The span points into the level's own storage and must not be used after the texels are
// reallocated or freed. A FillSlice made while it is held reaches the bytes only at a later
// Settle, over anything written through the span meanwhile.
std::span<uint8_t> Texture::MutableLevelBytes(int mip) {
    LevelAt(mip);
    Settle();
    return levels_[size_t(mip)].bytes;
}

std::vector<Color> Texture::ReadSlice(int slice, int mip) const {
    const Level& l = LevelAt(mip);
    if (slice < 0 || slice >= l.slices) throw ArgumentException("Slice " + std::to_string(slice) + " is outside the texture");
    // Settling writes in place without resizing, so the level reference taken above stays valid.
    Settle();
    std::vector<Color> out;
    out.reserve(size_t(l.width) * size_t(l.height));
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) out.push_back(TexelFormat::Load(layout_, l.bytes.data() + TexelOffset(l, x, y, slice)));
    return out;
}

void Texture::WriteSlice(std::span<const Color> colors, int slice, int mip) {
    // Called for its range check alone; it returns a const level, and the next line needs a
    // writable one.
    LevelAt(mip);
    Level& l = levels_[size_t(mip)];
    if (slice < 0 || slice >= l.slices) throw ArgumentException("Slice " + std::to_string(slice) + " is outside the texture");
    if (colors.size() != size_t(l.width) * size_t(l.height))
        throw ArgumentException("Texture pixel count " + std::to_string(colors.size()) + " does not match the level's " +
                                std::to_string(l.width) + "x" + std::to_string(l.height));
    // Needed even though the whole slice is overwritten: an earlier fill still waiting would
    // otherwise land on top of the new colours.
    Settle();
    size_t i = 0;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) TexelFormat::Store(layout_, l.bytes.data() + TexelOffset(l, x, y, slice), colors[i++]);
}

void Texture::FillSlice(const Color& value, int slice, int mip) {
    LevelAt(mip);
    Level& l = levels_[size_t(mip)];
    if (slice < 0 || slice >= l.slices) throw ArgumentException("Slice " + std::to_string(slice) + " is outside the texture");
    PendingFills::Fill fill;
    fill.mip = mip, fill.slice = slice;
    // Encoding now ties the fill to the present layout; SettleSlow later copies these bytes over
    // the slice.
    TexelFormat::Store(layout_, fill.texel.data(), value);
    pending_.Add(fill);
}

void Texture::GenerateMips() {
    Settle();
    bool volume = dimension_ == TextureDimension::Tex3D;
    // Levels must be built in ascending order, as each is averaged from the one just finished.
    // Array slices and cube faces are filtered separately, while a volume also averages pairs of
    // source slices, 8 texels instead of 4.
    for (size_t mip = 1; mip < levels_.size(); ++mip) {
        const Level& src = levels_[mip - 1];
        Level& dst = levels_[mip];
        for (int s = 0; s < dst.slices; ++s) {
            for (int y = 0; y < dst.height; ++y) {
                for (int x = 0; x < dst.width; ++x) {
                    Color sum(0, 0, 0, 0);
                    int n = 0;
                    for (int ds = 0; ds < (volume ? 2 : 1); ++ds)
                        for (int dy = 0; dy < 2; ++dy)
                            for (int dx = 0; dx < 2; ++dx) {
                                // Clamping repeats the last column or row when a side has already
                                // shrunk to 1. Going from 4 x 1 to 2 x 1, the single row is
                                // counted twice and n still reaches 4, so the average holds.
                                int sx = std::min(2 * x + dx, src.width - 1), sy = std::min(2 * y + dy, src.height - 1);
                                int ss = volume ? std::min(2 * s + ds, src.slices - 1) : s;
                                Color c = TexelFormat::Load(layout_, src.bytes.data() + TexelOffset(src, sx, sy, ss));
                                sum = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a);
                                ++n;
                            }
                    // The average is rounded to the layout here, and the next level starts from
                    // that stored value: R8 texels 0, 0, 255, 255 average 0.5 and store 128.
                    TexelFormat::Store(layout_, dst.bytes.data() + TexelOffset(dst, x, y, s),
                                       Color(sum.r / n, sum.g / n, sum.b / n, sum.a / n));
                }
            }
        }
    }
}

} // namespace Zemble
