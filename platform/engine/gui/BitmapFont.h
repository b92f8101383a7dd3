#pragma once
// The engine's built-in 5 x 8 bitmap font for printable ASCII: five columns per character,
// bit 0 the top row. Characters it lacks are drawn as boxes by the rasteriser.
#include <cstdint>

namespace Zemble {

class BitmapFont {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 8;
    // The five column bytes of a character, or null when the font lacks it.
    static const uint8_t* Glyph(char32_t c);
};

} // namespace Zemble
