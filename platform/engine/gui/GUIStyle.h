#pragma once
// How the immediate-mode GUI draws a control: a background texture and text colour for each
// of six states, offsets, font size and style, alignment and fixed sizes. A style is a value:
// copying one gives an independent style that shares the (engine-owned) background textures.
#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/RectOffset.h"
#include "platform/engine/assets/TextAnchor.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {

enum class ImagePosition { ImageLeft = 0, ImageAbove = 1, ImageOnly = 2, TextOnly = 3 };

struct GUIStyleState {
    Ref<Texture> background;
    Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// What a control shows: a text (rich text where the style allows it), an image, or both.
struct GUIContent {
    std::string text;
    Ref<Texture> image;
    std::string tooltip;
    GUIContent() = default;
    GUIContent(std::string t) : text(std::move(t)) {}
    GUIContent(const char* t) : text(t ? t : "") {}
    GUIContent(Ref<Texture> i) : image(std::move(i)) {}
    GUIContent(std::string t, Ref<Texture> i) : text(std::move(t)), image(std::move(i)) {}
    static const GUIContent none;
};

class GUIStyle {
public:
    static constexpr int kDefaultFontSize = 13;

    GUIStyle() = default;
    explicit GUIStyle(std::string name) : name(std::move(name)) {}

    std::string name;
    GUIStyleState normal, hover, active, onNormal, onHover, onActive;
    RectOffset border, margin, padding;
    int fontSize = 0;  // 0: the default size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    ImagePosition imagePosition = ImagePosition::ImageLeft;
    Vector2 contentOffset;
    bool richText = true;
    bool wordWrap = false;
    float fixedWidth = 0.0f;   // 0: sized by content
    float fixedHeight = 0.0f;
    bool stretchWidth = true;
    bool stretchHeight = false;

    int EffectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    bool bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
    // Size of the content with the padding (fixed sizes win).
    Vector2 CalcSize(const GUIContent& content) const;

    // The style that draws nothing.
    static const GUIStyle& none();
};

} // namespace Zemble
