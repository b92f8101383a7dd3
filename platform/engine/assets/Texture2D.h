#pragma once
// A 2D texture held in CPU memory, rows from the bottom up as in the engine, with a mip chain
// whose levels each hold their own texels.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"

namespace Zemble {

// The engine's format numbers.
enum class TextureFormat {
    Alpha8 = 1,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    R16 = 9,
    RHalf = 15,
    RGHalf = 16,
    RGBAHalf = 17,
    RFloat = 18,
    RGFloat = 19,
    RGBAFloat = 20,
    R8 = 63,
};

class Texture2D : public Texture {
public:
    static constexpr const char* kAssetType = "Texture2D";
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // With a mip chain the texture has levels down to 1 x 1, each with its own memory.
    Texture2D(int width, int height, TextureFormat format, bool mipChain);
    std::string TypeName() const override { return kAssetType; }

    // The engine's plain 4 x 4 textures (made once per engine run).
    static Texture2D* whiteTexture();
    static Texture2D* blackTexture();
    static Texture2D* grayTexture();

    static TexelLayout LayoutOf(TextureFormat format);

    TextureFormat format() const { return format_; }
    int BytesPerPixel() const { return int(TexelFormat::BytesPerTexel(layout_)); }
    // Level 0's bytes.
    const std::vector<uint8_t>& GetRawTextureData() const;
    // Out-of-range coordinates clamp, as with a clamped texture; an empty texture reads clear.
    Color GetPixel(int x, int y, int mip = 0) const;
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, const Color& color, int mip = 0);
    std::vector<Color> GetPixels(int mip = 0) const { return ReadSlice(0, mip); }
    // The count must match the level (ArgumentException otherwise).
    void SetPixels(std::span<const Color> colors, int mip = 0) { WriteSlice(colors, 0, mip); }
    // Updates the mip chain from level 0 when asked; a texture made no longer readable
    // refuses further pixel reads and writes (its memory stays for the device).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    bool isReadable() const { return readable_; }
    // A new size in the same format without mips, every texel cleared (atlases that grow keep
    // their object).
    void Reinitialize(int width, int height);

    // Packs the textures into this one, which is resized to the smallest power-of-two square
    // or 2:1 atlas that holds them (at most maximumAtlasSize a side; larger sets are scaled
    // down to fit), keeping its format and its mip chain if it has one. Returns one rectangle
    // per input, in input order, in 0..1 atlas coordinates; a null input gets an empty rect.
    std::vector<Rect> PackTextures(std::span<Texture2D* const> textures, int padding, int maximumAtlasSize = 2048,
                                   bool makeNoLongerReadable = false);

    // Decodes PNG or JPEG bytes into this texture (size and format follow the image: RGB24
    // for images without alpha, else RGBA32; the mip chain is dropped). False leaves the
    // texture unchanged.
    bool LoadImage(std::span<const uint8_t> bytes);
    // The same, but the texture keeps its own format when it is RGBA32 or RGB24 (the image is
    // converted to it), and with markNonReadable the CPU copy is no longer readable afterwards.
    bool LoadImage(std::span<const uint8_t> bytes, bool markNonReadable);
    // 8-bit formats are written as they are; others as RGBA32.
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

protected:
    std::unique_ptr<Object> CloneObject() const override;

private:
    void CheckReadable() const;
    bool DecodeImage(std::span<const uint8_t> bytes, bool keepFormat, bool markNonReadable);
    static Texture2D* Plain(Ref<Texture2D>& slot, const Color& color, const char* name);

    TextureFormat format_;
    bool readable_ = true;
    bool mipChain_ = false;
};

} // namespace Zemble
