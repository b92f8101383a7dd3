#pragma once
// A 2D texture held in CPU memory, rows from the bottom up as in the engine.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/assets/Texture.h"

namespace Zemble {

// The engine's format numbers.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4 };

class Texture2D : public Texture {
public:
    static constexpr const char* kAssetType = "Texture2D";
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // With a mip chain the texture counts its levels down to 1 x 1 (only level 0 holds pixels).
    Texture2D(int width, int height, TextureFormat format, bool mipChain);
    std::string TypeName() const override { return kAssetType; }

    // The engine's plain 4 x 4 white texture (made once per engine run).
    static Texture2D* whiteTexture();

    TextureFormat format() const { return format_; }
    int BytesPerPixel() const;
    const std::vector<uint8_t>& GetRawTextureData() const { return pixels_; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // A new size in the same format, every pixel cleared (atlases that grow keep their object).
    void Reinitialize(int width, int height);

    // Decodes PNG or JPEG bytes into this texture (size and format follow the image: RGB24
    // for images without alpha, else RGBA32). False leaves the texture unchanged.
    bool LoadImage(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

protected:
    std::unique_ptr<Object> CloneObject() const override;

private:
    TextureFormat format_;
    std::vector<uint8_t> pixels_;
};

} // namespace Zemble
