/*
 * Encodes the pixels to PNG in memory and passes the bytes to FileReplacement only once that has
 * succeeded, so a failed encode leaves the file at the path untouched.
 */
#include "platform/engine/assets/PngFile.h"

#include <stb/stb_image_write.h>

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/FileReplacement.h"

namespace Zemble {

namespace {

// The context is the vector given to stb below; each piece goes at its end, which keeps the bytes
// in order.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

bool PngFile::WriteRGBA(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                        std::string& error) {
    std::vector<std::uint8_t> png;
    // Checked before stb reads the pixels: a 2 by 3 picture needs 24 bytes. The product is taken
    // in size_t, as it could overflow an int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 ||
        !stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "the picture could not be encoded";
        return false;
    }
    try {
        FileReplacement::WriteWhole(path, png);
    } catch (const IOException& e) {
        error = e.what();
        return false;
    }
    return true;
}

} // namespace Zemble
