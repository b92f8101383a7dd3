#pragma once
// Small generated textures: solid colours, lit corners, a diagonal cross and a dot. Every
// call makes a new engine-owned RGBA texture without mipmaps and with clamped wrapping; the
// caller destroys it when done. A negative size raises ArgumentException. Main thread only.
#include "platform/engine/math/Color.h"
#include "platform/engine/assets/Texture2D.h"

namespace Takrel {

class TextureMaker {
public:
    // 1 x 1 of (g, g, g, 1), point-filtered.
    static Zemble::Texture2D* Gray(float g);
    // size x size of (g, g, g, 1), bilinear.
    static Zemble::Texture2D* Gray(int size, float g);
    // 1 x 1 of one colour, point-filtered.
    static Zemble::Texture2D* Monochromatic(const Zemble::Color& color);
    // size x size of one colour, bilinear.
    static Zemble::Texture2D* Monochromatic(int size, const Zemble::Color& color);
    // size x size, bilinear; with y counted from the bottom row and h = size / 2, the
    // foreground lights the quarter where x < h and y > h (top left), x > h and y > h (top
    // right), x < h and y < h (bottom left), x > h and y < h (bottom right).
    static Zemble::Texture2D* CornerTopLeft(int size, const Zemble::Color& foreground, const Zemble::Color& background);
    static Zemble::Texture2D* CornerTopRight(int size, const Zemble::Color& foreground, const Zemble::Color& background);
    static Zemble::Texture2D* CornerBottomLeft(int size, const Zemble::Color& foreground, const Zemble::Color& background);
    static Zemble::Texture2D* CornerBottomRight(int size, const Zemble::Color& foreground, const Zemble::Color& background);
    // Foreground where |x - y| <= thickness or |x + y - size| <= thickness.
    static Zemble::Texture2D* Cross(int size, int thickness, const Zemble::Color& foreground, const Zemble::Color& background);
    // Foreground where (x - h)^2 + (y - h)^2 < h^2, h = size / 2.
    static Zemble::Texture2D* Dot(int size, const Zemble::Color& foreground, const Zemble::Color& background);
};

} // namespace Takrel
