#pragma once
// TextGenerator: lays a string out with a font under a set of settings (size, style, line
// spacing, alignment, wrapping and overflow, best fit, rich-text tags) and keeps the result:
// four vertices per visible glyph (top-left, top-right, bottom-right, bottom-left; none for
// spaces, tabs, line breaks and tag characters), one character entry per UTF-16 unit and one
// entry per line. Positions are in the text's local units, relative to the rectangle's pivot.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/TextAnchor.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/UIVertex.h"

namespace Zemble {

struct TextGenerationSettings {
    Font* font = nullptr;
    Color color = Color::white;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    // Pixels per local unit: glyphs are made at fontSize x scaleFactor pixels.
    float scaleFactor = 1.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool updateBounds = false;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    Vector2 generationExtents;
    Vector2 pivot{0.5f, 0.5f};
    bool generateOutOfBounds = false;

    bool operator==(const TextGenerationSettings&) const = default;
};

// Where a UTF-16 unit was laid out: the pen position at the top of its line, and its advance.
struct UICharInfo {
    Vector2 cursorPos;
    float charWidth = 0.0f;
};

struct UILineInfo {
    int startCharIdx = 0;
    int height = 0;
    float topY = 0.0f;
    float leading = 0.0f;
};

class TextGenerator {
public:
    TextGenerator() = default;

    // Lays the text out; false (and nothing laid out) without a usable font. The same text
    // under the same settings is not laid out again until Invalidate.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);
    bool PopulateWithErrors(std::string_view text, const TextGenerationSettings& settings);
    void Invalidate() { valid_ = false; }

    // Width of the widest line, no wrapping; height of the wrapped text; both in local units.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& verts() const { return verts_; }
    const std::vector<UICharInfo>& characters() const { return characters_; }
    const std::vector<UILineInfo>& lines() const { return lines_; }
    int vertexCount() const { return int(verts_.size()); }
    int characterCount() const { return int(characters_.size()); }
    int lineCount() const { return int(lines_.size()); }
    // UTF-16 units on the lines that were kept (vertical truncation drops whole lines).
    int characterCountVisible() const { return characterCountVisible_; }
    // The size best fit settled on (the settings' size without best fit).
    int fontSizeUsedForBestFit() const { return fontSizeUsedForBestFit_; }
    // The laid-out glyphs' bounds.
    Rect rectExtents() const { return rectExtents_; }
    // For a UTF-16 unit: the index of its glyph among the visible ones (its first vertex is
    // four times that), or -1 for units without a glyph.
    int GlyphIndex(int unit) const {
        return unit >= 0 && unit < int(glyphOfUnit_.size()) ? glyphOfUnit_[size_t(unit)] : -1;
    }

    // Helpers shared with the text component and the tests.
    static std::u16string ToUTF16(std::string_view utf8);

private:
    struct Unit;
    void Layout(const std::u16string& text, const TextGenerationSettings& settings, int fontSize);
    bool Fits(const TextGenerationSettings& settings) const;

    std::string lastText_;
    TextGenerationSettings lastSettings_;
    bool valid_ = false;

    std::vector<UIVertex> verts_;
    std::vector<UICharInfo> characters_;
    std::vector<UILineInfo> lines_;
    std::vector<int> glyphOfUnit_;
    int characterCountVisible_ = 0;
    int fontSizeUsedForBestFit_ = 0;
    Rect rectExtents_;
    // Of the last layout, in pixels: the widest line and the full height (before truncation).
    float widestLine_ = 0.0f;
    float fullHeight_ = 0.0f;
};

} // namespace Zemble
