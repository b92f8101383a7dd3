#pragma once
// Text as the GUI lays it out and draws it: rich-text tags (<size=N>, <color=#RRGGBB[AA]> or
// a colour name, <b>, <i> and their closing tags) split a text into runs on lines; an
// unknown or malformed tag stays literal text. Metrics are those of the engine's built-in
// bitmap font: each character advances 0.75 of the font size (East Asian characters a whole
// size) and a line is 1.25 sizes high.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {

struct GUITextRun {
    std::u32string text;
    int size = 13;
    Color color;
    bool bold = false;
    bool italic = false;
};

struct GUITextLine {
    std::vector<GUITextRun> runs;
    float width = 0.0f;
    float height = 0.0f;
};

class GUIText {
public:
    static std::vector<GUITextLine> Layout(std::string_view text, int size, const Color& color, bool bold, bool rich);
    static Vector2 Measure(std::string_view text, int size, bool rich);
    // The text without its rich-text tags.
    static std::string StripTags(std::string_view text);
    static float Advance(char32_t c, int size);
    static float LineHeight(int size) { return float(size) * 1.25f; }
    static std::u32string Decode(std::string_view utf8);
};

} // namespace Zemble
