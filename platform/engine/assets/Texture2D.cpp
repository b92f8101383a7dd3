/*
 * Builds, edits, packs, decodes and encodes 2D textures in CPU memory. A format maps to a texel
 * layout, the base class's AllocateTexels makes the levels, and pixels pass through LoadTexel and
 * StoreTexel. PackTextures and DecodeImage replace the size and contents in place, so the object
 * stays the same while mipChain_ and readable_ must be kept in step with the new levels. Edits to
 * level 0 reach the smaller levels when Apply regenerates them.
 */
#include "platform/engine/assets/Texture2D.h"

#include "platform/engine/base/Errors.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace Zemble {

namespace {

// Output callback for stb_image_write, which may call it many times for one image; context is the
// result vector, so each piece is appended.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

// The format numbers have gaps, so a number cast to TextureFormat may match no case and reach the
// throw. The array and volume textures use this mapping too.
TexelLayout Texture2D::LayoutOf(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8: return TexelLayout::Alpha8;
    case TextureFormat::RGB24: return TexelLayout::RGB8;
    case TextureFormat::RGBA32: return TexelLayout::RGBA8;
    case TextureFormat::ARGB32: return TexelLayout::ARGB8;
    case TextureFormat::RGB565: return TexelLayout::RGB565;
    case TextureFormat::R16: return TexelLayout::R16;
    case TextureFormat::RHalf: return TexelLayout::RHalf;
    case TextureFormat::RGHalf: return TexelLayout::RGHalf;
    case TextureFormat::RGBAHalf: return TexelLayout::RGBAHalf;
    case TextureFormat::RFloat: return TexelLayout::RFloat;
    case TextureFormat::RGFloat: return TexelLayout::RGFloat;
    case TextureFormat::RGBAFloat: return TexelLayout::RGBAFloat;
    case TextureFormat::R8: return TexelLayout::R8;
    }
    throw ArgumentException("Texture format " + std::to_string(int(format)) + " is not supported");
}

Texture2D::Texture2D(int width, int height, TextureFormat format) : Texture2D(width, height, format, false) {}

// Zero sizes pass, which CloneObject relies on for its 0 x 0 start; only negative ones throw.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : format_(format), mipChain_(mipChain) {
    if (width < 0 || height < 0) throw ArgumentException("Texture size must not be negative");
    dimension_ = TextureDimension::Tex2D;
    AllocateTexels(LayoutOf(format), width, height, 1, mipChain ? FullMipCount(width, height) : 1, false);
}

// Fills the slot on first use and returns the same texture afterwards. The slot's Ref holds it, so
// callers only borrow it, and a change made through the pointer shows for all of them.
Texture2D* Texture2D::Plain(Ref<Texture2D>& slot, const Color& color, const char* name) {
    if (!slot) {
        auto* t = Object::Create<Texture2D>(4, 4, TextureFormat::RGBA32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, color);
        t->SetName(name);
        slot = Ref<Texture2D>(t);
    }
    return slot.get();
}

void Texture2D::Reinitialize(int width, int height) {
    if (width < 0 || height < 0) throw ArgumentException("Texture size must not be negative");
    AllocateTexels(LayoutOf(format_), width, height, 1, 1, false);
    mipChain_ = false;
}

Texture2D* Texture2D::whiteTexture() {
    static Ref<Texture2D> texture;
    return Plain(texture, Color::white, "White");
}

Texture2D* Texture2D::blackTexture() {
    static Ref<Texture2D> texture;
    return Plain(texture, Color(0, 0, 0, 1), "Black");
}

Texture2D* Texture2D::grayTexture() {
    static Ref<Texture2D> texture;
    return Plain(texture, Color(0.5f, 0.5f, 0.5f, 0.5f), "Gray");
}

const std::vector<uint8_t>& Texture2D::GetRawTextureData() const {
    // The method returns a reference, so a texture without levels needs an empty vector that
    // outlives the call.
    static const std::vector<uint8_t> none;
    Settle();
    return levels_.empty() ? none : levels_.front().bytes;
}

// Once readable_ is false even Apply throws; within this class a successful DecodeImage can set it
// to true again.
void Texture2D::CheckReadable() const {
    if (!readable_) throw InvalidOperationException("Texture '" + name() + "' is not readable");
}

Color Texture2D::GetPixel(int x, int y, int mip) const {
    CheckReadable();
    if (mip < 0 || mip >= levelCount()) throw ArgumentException("Mip level " + std::to_string(mip) + " is outside the texture");
    int w = MipWidth(mip), h = MipHeight(mip);
    // Must come before the clamp: with w = 0 the upper bound would be -1, below the lower bound 0,
    // which std::clamp does not allow.
    if (w == 0 || h == 0) return Color(0, 0, 0, 0);
    return LoadTexel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1), 0, mip);
}

void Texture2D::SetPixel(int x, int y, const Color& c, int mip) {
    CheckReadable();
    if (!Contains(x, y, 0, mip)) return;
    StoreTexel(x, y, c, 0, mip);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    CheckReadable();
    if (updateMipmaps) GenerateMips();
    if (makeNoLongerReadable) readable_ = false;
}

namespace {

struct Placement {
    int x = 0, y = 0;
};

// Shelf packing of sizes (tallest first) into a w x h area; false when they do not fit.
bool PackShelves(const std::vector<std::pair<int, int>>& sizes, const std::vector<size_t>& order, int padding, int w, int h,
                 std::vector<Placement>& out) {
    out.assign(sizes.size(), Placement{});
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        auto [sw, sh] = sizes[i];
        if (sw > w || sh > h) return false;
        // The shelf is full, so the next one starts past its tallest item. With w = 8 and padding
        // 1, a 4 x 4 goes to (0, 0) and leaves x at 5; a 4 x 2 would then end at 9, so it goes to
        // (0, 5).
        if (x + sw > w) {
            x = 0;
            y += shelf + padding;
            shelf = 0;
        }
        if (y + sh > h) return false;
        out[i] = {x, y};
        x += sw + padding;
        shelf = std::max(shelf, sh);
    }
    return true;
}

} // namespace

// Settles the layout before touching this texture: each shrink step sorts the sizes, tries growing
// atlases, and halves again if none fits. Pixels and rects then come from the same sizes and
// placements, both kept in input order.
std::vector<Rect> Texture2D::PackTextures(std::span<Texture2D* const> textures, int padding, int maximumAtlasSize,
                                          bool makeNoLongerReadable) {
    CheckReadable();
    if (padding < 0) padding = 0;
    if (maximumAtlasSize < 1) maximumAtlasSize = 1;
    // Sizes after scaling down whole halves until the set fits the largest atlas.
    std::vector<Placement> placed;
    std::vector<std::pair<int, int>> sizes(textures.size());
    std::vector<size_t> order(textures.size());
    int shrink = 0;
    int aw = 1, ah = 1;
    for (;; ++shrink) {
        for (size_t i = 0; i < textures.size(); ++i) {
            Texture2D* t = textures[i];
            // A non-empty side never drops below 1: 300 at shrink 2 gives 75, and 3 at shrink 2
            // gives 1. Null entries count as 0 x 0.
            int tw = t ? std::max(t->width() >> shrink, t->width() > 0 ? 1 : 0) : 0;
            int th = t ? std::max(t->height() >> shrink, t->height() > 0 ? 1 : 0) : 0;
            sizes[i] = {tw, th};
            order[i] = i;
        }
        // The stable sort keeps equal heights in input order, so the same input gives the same
        // atlas.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
        bool fitted = false;
        // Candidate atlases by growing area: 1x1, 2x1, 2x2, 4x2, ...
        for (aw = 1, ah = 1; aw <= maximumAtlasSize && ah <= maximumAtlasSize;) {
            if (PackShelves(sizes, order, padding, aw, ah, placed)) {
                fitted = true;
                break;
            }
            if (aw == ah) aw *= 2;
            else ah *= 2;
        }
        if (fitted) break;
        // Shrink 31 is the last shift defined for a 32-bit int, so the search ends there. All
        // placements become (0, 0) in a 1 x 1 atlas, where the non-empty textures write the same
        // texel.
        if (shrink > 30) {
            aw = ah = 1;
            placed.assign(textures.size(), Placement{});
            break;
        }
    }
    aw = std::min(aw, maximumAtlasSize);
    ah = std::min(ah, maximumAtlasSize);
    bool mips = mipChain_;
    AllocateTexels(LayoutOf(format_), aw, ah, 1, mips ? FullMipCount(aw, ah) : 1, false);
    std::vector<Rect> rects(textures.size());
    for (size_t i = 0; i < textures.size(); ++i) {
        Texture2D* t = textures[i];
        auto [sw, sh] = sizes[i];
        if (!t || sw == 0 || sh == 0) continue;
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                // Shrinking picks single source texels without averaging: at shrink 2 a width of
                // 10 becomes 2 columns, read from source columns 0 and 4.
                Color c = t->LoadTexel(std::min(x << shrink, t->width() - 1), std::min(y << shrink, t->height() - 1));
                StoreTexel(placed[i].x + x, placed[i].y + y, c);
            }
        // A 4 x 4 texture placed at (4, 0) in an 8 x 4 atlas gets (0.5, 0, 0.5, 1).
        rects[i] = Rect(float(placed[i].x) / float(aw), float(placed[i].y) / float(ah), float(sw) / float(aw), float(sh) / float(ah));
    }
    // Comes after the last level 0 write, so the mips see the whole atlas.
    Apply(mips, makeNoLongerReadable);
    return rects;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) { return DecodeImage(bytes, false, false); }

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, bool markNonReadable) {
    return DecodeImage(bytes, true, markNonReadable);
}

bool Texture2D::DecodeImage(std::span<const uint8_t> bytes, bool keepFormat, bool markNonReadable) {
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) return false;
    // Two channels are gray with alpha, so 1 or 3 channels load as RGB and 2 or 4 as RGBA.
    // keepFormat overrides this only for RGBA32 and RGB24 textures; other formats still follow the
    // image.
    int wanted = (channels == 2 || channels == 4) ? 4 : 3;
    if (keepFormat && format_ == TextureFormat::RGBA32) wanted = 4;
    else if (keepFormat && format_ == TextureFormat::RGB24) wanted = 3;
    // Images are stored top row first; the engine's rows go from the bottom up.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, wanted);
    // Reset before the null check, so a failed decode does not leave flipping on for later loads
    // on this thread.
    stbi_set_flip_vertically_on_load_thread(0);
    if (!data) return false;
    format_ = wanted == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    try {
        AllocateTexels(LayoutOf(format_), w, h, 1, 1, false);
    } catch (const ArgumentException&) {
        stbi_image_free(data);
        return false;
    }
    // The decoded rows are tightly packed with the layout's own texel size, so one straight copy
    // fills level 0: 2 x 2 RGBA is 16 bytes.
    std::copy(data, data + size_t(w) * size_t(h) * size_t(wanted), levels_[0].bytes.begin());
    stbi_image_free(data);
    mipChain_ = false;
    readable_ = !markNonReadable;
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (width_ == 0 || height_ == 0 || levels_.empty()) return out;
    Settle();
    std::vector<uint8_t> converted;
    const uint8_t* pixels = levels_[0].bytes.data();
    int channels = BytesPerPixel();
    // These three layouts can be handed to the PNG writer directly, Alpha8 as a single gray
    // channel. Others, R8 included, are converted texel by texel to RGBA8.
    if (layout_ != TexelLayout::Alpha8 && layout_ != TexelLayout::RGB8 && layout_ != TexelLayout::RGBA8) {
        converted.resize(size_t(width_) * size_t(height_) * 4);
        size_t i = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x, i += 4) TexelFormat::Store(TexelLayout::RGBA8, converted.data() + i, LoadTexel(x, y));
        pixels = converted.data();
        channels = 4;
    }
    int stride = width_ * channels;
    // Written top row first: start at the last row with a negative stride.
    stbi_write_png_to_func(AppendBytes, &out, width_, height_, channels, pixels + size_t(height_ - 1) * size_t(stride), -stride);
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::vector<uint8_t> out;
    if (width_ == 0 || height_ == 0 || levels_.empty()) return out;
    Settle();
    std::vector<uint8_t> rgb;
    const uint8_t* pixels = levels_[0].bytes.data();
    int channels = layout_ == TexelLayout::Alpha8 ? 1 : 3;
    // JPEG has no alpha, so RGBA8 is converted too and loses it.
    if (layout_ != TexelLayout::RGB8 && layout_ != TexelLayout::Alpha8) {
        rgb.resize(size_t(width_) * size_t(height_) * 3);
        size_t i = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x, i += 3) TexelFormat::Store(TexelLayout::RGB8, rgb.data() + i, LoadTexel(x, y));
        pixels = rgb.data();
    }
    // The JPEG writer takes no stride, so the flip uses the library's own switch; it is turned off
    // again because it would also affect later writes.
    stbi_flip_vertically_on_write(1);
    stbi_write_jpg_to_func(AppendBytes, &out, width_, height_, channels, pixels, std::clamp(quality, 1, 100));
    stbi_flip_vertically_on_write(0);
    return out;
}

// Starts empty and lets CopyTextureState bring over the base part. The fields this class adds are
// set by hand, so a new one must be copied here as well.
std::unique_ptr<Object> Texture2D::CloneObject() const {
    auto copy = std::make_unique<Texture2D>(0, 0, format_);
    copy->CopyTextureState(*this);
    copy->readable_ = readable_;
    copy->mipChain_ = mipChain_;
    copy->SetName(name());
    return copy;
}

} // namespace Zemble
