#pragma once
// Paints the screen-space canvases into an RGBA image (rows from the top), in drawing order:
// texture x vertex colour x renderer colour x group alpha, blended source-over, clipped to the
// renderers' clip rectangles, with an 8-bit stencil driven by the materials' stencil
// properties. Content shaders are not run; world-space canvases are not painted.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/ui/UIDrawItem.h"

namespace Zemble {

class Canvas;

class UIRasterizer {
public:
    // Brings the canvases up to date first (Canvas::ForceUpdateCanvases).
    static std::vector<uint8_t> Render(int width, int height, const Color& background = Color(0, 0, 0, 0));
    // Paints over an existing image (width x height x 4 bytes).
    static void Paint(std::vector<uint8_t>& rgba, int width, int height);
    // Paints one canvas's draw list over an image, with its own stencil buffer.
    static void PaintCanvas(const Canvas& canvas, std::vector<uint8_t>& rgba, int width, int height);
    // PNG of Render(); false (and a logged error) when the file cannot be written.
    static bool WritePNG(const std::string& path, int width, int height, const Color& background = Color(0, 0, 0, 0));
};

} // namespace Zemble
