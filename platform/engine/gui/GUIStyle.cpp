/*
 * Computes the space a style needs for its content and provides the shared empty content and empty
 * style.
 */
#include "platform/engine/gui/GUIStyle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/gui/GUIText.h"

namespace Zemble {

const GUIContent GUIContent::none{};

const GUIStyle& GUIStyle::none() {
    static const GUIStyle style = [] {
        GUIStyle s("none");
        // Stretching is on by default, so the empty style has to turn it off.
        s.stretchWidth = false;
        return s;
    }();
    return style;
}

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    Vector2 text;
    if (imagePosition != ImagePosition::ImageOnly && !content.text.empty())
        text = GUIText::Measure(content.text, EffectiveFontSize(), richText);
    Vector2 image;
    if (imagePosition != ImagePosition::TextOnly && content.image)
        image = Vector2(float(content.image->width()), float(content.image->height()));
    Vector2 size;
    if (imagePosition == ImagePosition::ImageAbove) {
        size = Vector2(std::max(text.x, image.x), text.y + image.y);
    } else {
        // A part that is hidden or missing counts as zero, so this also serves image-only and
        // text-only styles.
        size = Vector2(text.x + image.x, std::max(text.y, image.y));
    }
    // Rounds up before padding: 40.2 with 12 of padding gives 53. A fixed size then replaces the
    // total, padding included.
    size.x = std::ceil(size.x) + float(padding.horizontal());
    size.y = std::ceil(size.y) + float(padding.vertical());
    if (fixedWidth > 0.0f) size.x = fixedWidth;
    if (fixedHeight > 0.0f) size.y = fixedHeight;
    return size;
}

} // namespace Zemble
