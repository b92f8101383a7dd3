#pragma once
// FontUpdateTracker: which enabled texts show which font, so that a rebuilt font atlas (every
// glyph moved) re-marks exactly the texts of that font.
#include <vector>

namespace Zemble {
class Font;
}

namespace Zemble::UI {

class Text;

class FontUpdateTracker {
public:
    static void TrackText(Text* text);
    static void UntrackText(Text* text);
    // Tells every tracked text of the font that its texture changed.
    static void RebuildForFont(Font* font);
    // The tracked texts of a font (tests and tools).
    static std::vector<Text*> TextsOf(const Font* font);
};

} // namespace Zemble::UI
