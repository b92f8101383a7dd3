/*
 * Collects button rectangles during a mesh build and finds the button under a point. AddRegion
 * must get glyphs in text order, because it decides by the preceding glyph whether to extend the
 * last rectangle or start another.
 */
#include "ui/EmojiTextButtonBuilder.h"

#include "ui/EmojiText.h"
#include "ui/EmojiTextUtil.h"

namespace EmojiTextSpace {

void EmojiTextButtonBuilder::AddRegion(int vertexIndex, const Zemble::Vector3& topLeft, const Zemble::Vector3& bottomRight) {
    if (!(bottomRight.x > topLeft.x)) return;
    const int glyph = vertexIndex / 4;
    int id = -1;
    if (!EmojiTextUtil::GetButtonId(handle_, glyph, id) || id < 0) return;
    const float u = owner_ ? 1.0f / owner_->pixelsPerUnit() : 1.0f;
    const Zemble::Rect rect(topLeft.x * u, topLeft.y * u, (bottomRight.x - topLeft.x) * u, (topLeft.y - bottomRight.y) * u);
    std::vector<Zemble::Rect>& list = regions_[id];
    if (!list.empty() && EmojiTextUtil::IsSameLine(handle_, glyph - 1, glyph)) {
        Zemble::Rect& last = list.back();
        // Stretching covers the gap too: a rectangle at x 10, width 8, joined by one at x 20,
        // width 8, becomes 20 - 10 + 8 = 18 wide.
        last.width = rect.x - last.x + rect.width;
        if (rect.height > last.height) {
            last.height = rect.height;
            last.y = rect.y;
        }
        return;
    }
    list.push_back(rect);
}

int EmojiTextButtonBuilder::HitTest(const Zemble::Vector2& p, const Zemble::Vector2& buttonScale) const {
    for (const auto& [id, rects] : regions_) {
        for (const Zemble::Rect& r : rects) {
            // Half the extra size goes to each side: scale 1.5 on a width of 100 adds 25 left and
            // right. Where buttons overlap, the lowest id wins, since the map is ordered.
            const float gw = (buttonScale.x - 1) * r.width, gh = (buttonScale.y - 1) * r.height;
            if (r.x - gw / 2 <= p.x && p.x <= r.x + r.width + gw / 2 && r.y - r.height - gh / 2 <= p.y && p.y <= r.y + gh / 2) return id;
        }
    }
    return -1;
}

void EmojiTextButtonBuilder::Clear() {
    for (auto& [id, rects] : regions_) rects.clear();
    regions_.clear();
}

} // namespace EmojiTextSpace
