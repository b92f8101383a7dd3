#include "platform/engine/assets/Texture2D.h"

#include "platform/engine/base/Errors.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace Zemble {

namespace {

uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format) : format_(format) {
    if (width < 0 || height < 0) throw ArgumentException("Texture size must not be negative");
    width_ = width;
    height_ = height;
    pixels_.assign(size_t(width) * size_t(height) * size_t(BytesPerPixel()), 0);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : Texture2D(width, height, format) {
    if (mipChain) {
        int levels = 1;
        for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
        mipmapCount_ = levels;
    }
}

void Texture2D::Reinitialize(int width, int height) {
    if (width < 0 || height < 0) throw ArgumentException("Texture size must not be negative");
    width_ = width;
    height_ = height;
    pixels_.assign(size_t(width) * size_t(height) * size_t(BytesPerPixel()), 0);
}

Texture2D* Texture2D::whiteTexture() {
    static Ref<Texture2D> white;
    if (!white) {
        auto* t = Object::Create<Texture2D>(4, 4, TextureFormat::RGBA32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Color::white);
        t->SetName("White");
        white = Ref<Texture2D>(t);
    }
    return white.get();
}

int Texture2D::BytesPerPixel() const {
    switch (format_) {
    case TextureFormat::Alpha8: return 1;
    case TextureFormat::RGB24: return 3;
    case TextureFormat::RGBA32: return 4;
    }
    return 4;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color(0, 0, 0, 0);
    // Out-of-range coordinates clamp, as with a clamped texture.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * size_t(BytesPerPixel());
    switch (format_) {
    case TextureFormat::Alpha8: return Color(1, 1, 1, p[0] / 255.0f);
    case TextureFormat::RGB24: return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f);
    case TextureFormat::RGBA32: break;
    }
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * size_t(BytesPerPixel());
    switch (format_) {
    case TextureFormat::Alpha8: p[0] = ToByte(c.a); return;
    case TextureFormat::RGB24: p[0] = ToByte(c.r); p[1] = ToByte(c.g); p[2] = ToByte(c.b); return;
    case TextureFormat::RGBA32: p[0] = ToByte(c.r); p[1] = ToByte(c.g); p[2] = ToByte(c.b); p[3] = ToByte(c.a); return;
    }
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) return false;
    int wanted = (channels == 2 || channels == 4) ? 4 : 3;
    // Images are stored top row first; the engine's rows go from the bottom up.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, wanted);
    stbi_set_flip_vertically_on_load_thread(0);
    if (!data) return false;
    width_ = w;
    height_ = h;
    format_ = wanted == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    pixels_.assign(data, data + size_t(w) * size_t(h) * size_t(wanted));
    stbi_image_free(data);
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (width_ == 0 || height_ == 0) return out;
    int stride = width_ * BytesPerPixel();
    // Written top row first: start at the last row with a negative stride.
    stbi_write_png_to_func(AppendBytes, &out, width_, height_, BytesPerPixel(),
                           pixels_.data() + size_t(height_ - 1) * size_t(stride), -stride);
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::vector<uint8_t> out;
    if (width_ == 0 || height_ == 0) return out;
    stbi_flip_vertically_on_write(1);
    stbi_write_jpg_to_func(AppendBytes, &out, width_, height_, BytesPerPixel(), pixels_.data(), std::clamp(quality, 1, 100));
    stbi_flip_vertically_on_write(0);
    return out;
}

std::unique_ptr<Object> Texture2D::CloneObject() const {
    auto copy = std::make_unique<Texture2D>(width_, height_, format_);
    copy->pixels_ = pixels_;
    copy->filterMode_ = filterMode_;
    copy->wrapMode_ = wrapMode_;
    copy->mipmapCount_ = mipmapCount_;
    copy->SetName(name());
    return copy;
}

} // namespace Zemble
