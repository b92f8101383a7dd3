#pragma once
// Base of the engine's textures: a size, a name and how it is sampled.
#include "platform/engine/core/Object.h"

namespace Zemble {

// The engine's sampling numbers.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class Texture : public Object {
public:
    static constexpr const char* kAssetType = "Texture";
    std::string TypeName() const override { return kAssetType; }
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    // 1 without a mip chain.
    int mipmapCount() const { return mipmapCount_; }

protected:
    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    int mipmapCount_ = 1;
};

} // namespace Zemble
