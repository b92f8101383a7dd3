#pragma once
// A font: a FreeType face (the font file's bytes from a bundle, or the built-in face when it
// has none) and a dynamic glyph atlas. Texts ask for the glyphs they show
// (RequestCharactersInTexture) and read their boxes, advances and atlas coordinates back
// (GetCharacterInfo). The atlas is an Alpha8 texture that doubles when full, up to a limit;
// each growth moves every glyph and raises textureRebuilt once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/TextAnchor.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {

// One glyph at one size and style. The box is in pixels from the pen position on the
// baseline, y up; the advance is whole pixels.
struct CharacterInfo {
    int index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Vector2 uvBottomLeft, uvBottomRight, uvTopRight, uvTopLeft;

    int glyphWidth() const { return maxX - minX; }
    int glyphHeight() const { return maxY - minY; }
    int bearing() const { return minX; }
};

class Font : public Object {
public:
    static constexpr const char* kAssetType = "Font";
    // The name the built-in font answers to.
    static constexpr const char* kBuiltinName = "Arial.ttf";
    // The size glyphs are made at when a caller asks for size 0.
    static constexpr int kDefaultSize = 16;

    // Without bytes the font uses the built-in face; bytes that FreeType cannot open are
    // logged (on first use) and the built-in face is used instead.
    Font();
    Font(std::string name, std::vector<uint8_t> data);
    ~Font() override;
    std::string TypeName() const override { return kAssetType; }
    const std::vector<uint8_t>& data() const { return data_; }

    // The engine's built-in font (made on first use).
    static Font* builtin();
    // The full path of a system font file of that name, or "" when it is not installed.
    // ZEMBLE_FONT_DIR is looked in first.
    static std::string FindFontFile(const std::string& fileName);
    // A font over a font file on disk (nullptr and a logged error when it cannot be read).
    static Font* CreateFromFile(const std::string& path);

    bool dynamic() const { return true; }
    // False when neither the font's own face nor the built-in one could be opened.
    bool loaded() const;
    // Whether the face has a glyph for the code point.
    bool HasCharacter(char32_t ch) const;

    // Makes sure the atlas holds the glyphs of these UTF-16 units at that size and style.
    void RequestCharactersInTexture(std::u16string_view characters, int size = 0, FontStyle style = FontStyle::Normal);
    // False when the glyph was not requested yet or the face has none.
    bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size = 0, FontStyle style = FontStyle::Normal) const;

    // Line metrics in pixels at a size.
    int ascent(int size) const;
    int descent(int size) const;
    int lineHeight(int size) const;

    Texture2D* texture() const;
    // Largest atlas side (power of two); a glyph that does not fit is logged and left empty.
    static int maxAtlasSize();
    static void SetMaxAtlasSize(int size);
    // How many times this font's atlas was rebuilt.
    int rebuildCount() const;

    // Raised once per growth of a font's atlas (every glyph moved).
    using TextureRebuiltEvent = NamedDelegate<struct FontTextureRebuiltTag, void(Font*)>;
    static TextureRebuiltEvent textureRebuilt;

private:
    struct Impl;
    struct LineMetrics { int ascent = 0, descent = 0, height = 0; };
    const LineMetrics& MetricsAt(int size) const;
    std::vector<uint8_t> data_;
    std::unique_ptr<Impl> impl_;
};

} // namespace Zemble
