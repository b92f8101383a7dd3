/*
 * Paints square textures pixel by pixel, choosing between two colours with a yes-or-no rule on the
 * pixel's position. The shape methods differ just in the rule they hand to the shared painter, and
 * the solid colour ones use a rule that is true everywhere or set a single pixel.
 */
#include "platform/engine/gui/TextureMaker.h"

#include <cstdlib>

namespace Takrel {

using Zemble::Color;
using Zemble::Texture2D;

namespace {

Texture2D* Make(int size, Zemble::FilterMode filter) {
    auto* texture = Zemble::Object::Create<Texture2D>(size, size, Zemble::TextureFormat::RGBA32, false);
    texture->SetFilterMode(filter);
    texture->SetWrapMode(Zemble::TextureWrapMode::Clamp);
    return texture;
}

// The rule is called with x from the left and y from the bottom, both from 0 to size - 1. Size 0
// runs no pass and leaves the texture as created.
template <class Rule>
Texture2D* Paint(int size, const Color& foreground, const Color& background, Rule rule) {
    Texture2D* texture = Make(size, Zemble::FilterMode::Bilinear);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) texture->SetPixel(x, y, rule(x, y) ? foreground : background);
    return texture;
}

} // namespace

Texture2D* TextureMaker::Gray(float g) {
    Texture2D* texture = Make(1, Zemble::FilterMode::Point);
    texture->SetPixel(0, 0, Color(g, g, g, 1.0f));
    return texture;
}

Texture2D* TextureMaker::Gray(int size, float g) {
    const Color grey(g, g, g, 1.0f);
    return Paint(size, grey, grey, [](int, int) { return true; });
}

Texture2D* TextureMaker::Monochromatic(const Color& color) {
    Texture2D* texture = Make(1, Zemble::FilterMode::Point);
    texture->SetPixel(0, 0, color);
    return texture;
}

Texture2D* TextureMaker::Monochromatic(int size, const Color& color) {
    return Paint(size, color, color, [](int, int) { return true; });
}

// Both comparisons are strict, so column h and row h stay background in all four corner textures.
// With size 5, h is 2 and the lit block is x 0 to 1, y 3 to 4. With size 4, h is again 2 and the
// block is x 0 to 1 in row 3 alone.
Texture2D* TextureMaker::CornerTopLeft(int size, const Color& fg, const Color& bg) {
    int h = size / 2;
    return Paint(size, fg, bg, [h](int x, int y) { return x < h && y > h; });
}

Texture2D* TextureMaker::CornerTopRight(int size, const Color& fg, const Color& bg) {
    int h = size / 2;
    return Paint(size, fg, bg, [h](int x, int y) { return x > h && y > h; });
}

Texture2D* TextureMaker::CornerBottomLeft(int size, const Color& fg, const Color& bg) {
    int h = size / 2;
    return Paint(size, fg, bg, [h](int x, int y) { return x < h && y < h; });
}

Texture2D* TextureMaker::CornerBottomRight(int size, const Color& fg, const Color& bg) {
    int h = size / 2;
    return Paint(size, fg, bg, [h](int x, int y) { return x > h && y < h; });
}

Texture2D* TextureMaker::Cross(int size, int thickness, const Color& fg, const Color& bg) {
    return Paint(size, fg, bg, [size, thickness](int x, int y) {
        // The first test follows the diagonal from the bottom left, the second the one from the
        // top left. With size 4 and thickness 0 the second lights (1, 3), (2, 2) and (3, 1).
        return std::abs(x - y) <= thickness || std::abs(x + y - size) <= thickness;
    });
}

Texture2D* TextureMaker::Dot(int size, const Color& fg, const Color& bg) {
    int h = size / 2;
    // Comparing squares avoids a root. With size 4, h is 2 and the disc covers x and y from 1 to
    // 3, leaving row 0 and column 0 as background. Size 1 gives h = 0, and no pixel passes.
    return Paint(size, fg, bg, [h](int x, int y) { return (x - h) * (x - h) + (y - h) * (y - h) < h * h; });
}

} // namespace Takrel
