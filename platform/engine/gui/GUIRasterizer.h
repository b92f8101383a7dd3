#pragma once
// Paints GUI draw records into an RGBA image (rows from the top) that a person can look at:
// style backgrounds and textures stretched over their rectangles and tinted, content images
// fitted into the padded rectangle, and texts in the built-in bitmap font with their rich-text
// sizes, colours and boldness, aligned as their style says, all clipped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/gui/GUIRecorder.h"

namespace Zemble {

class GUIRasterizer {
public:
    static std::vector<uint8_t> Render(const std::vector<GUIDrawRecord>& records, int width, int height,
                                       const Color& background = Color(0.08f, 0.09f, 0.11f, 1.0f));
    // The records painted over an existing image (width x height x 4 bytes, rows from the top).
    static std::vector<uint8_t> RenderOver(const std::vector<GUIDrawRecord>& records, const std::vector<uint8_t>& base, int width,
                                           int height);
    // PNG of the records (over `under` when given); false (and a logged error) when the file
    // cannot be written.
    static bool WritePNG(const std::string& path, const std::vector<GUIDrawRecord>& records, int width, int height,
                         const std::vector<uint8_t>* under = nullptr);
};

} // namespace Zemble
