/*
 * Gathers the rectangles of consecutive underlined glyphs and turns them into stretched quads.
 * Feed is called glyph by glyph in text order and calls Draw when a laid-out line or a group ends.
 * The collected rectangles, colour and owner are static, so Reset has to come before each build
 * and two builds must not be interleaved.
 */
#include "ui/EmojiTextUnderLineBuilder.h"

#include "platform/engine/assets/Font.h"
#include "platform/ui/VertexHelper.h"
#include "ui/EmojiText.h"
#include "ui/EmojiTextUtil.h"

namespace EmojiTextSpace {

void EmojiTextUnderLineBuilder::Reset() {
    rects.clear();
    owner = nullptr;
    handle = 0;
    captureColor = true;
}

void EmojiTextUnderLineBuilder::Feed(int h, EmojiText* o, int i, const std::vector<Zemble::UIVertex>& verts, Zemble::VertexHelper& output) {
    handle = h;
    owner = o;
    const int glyph = i / 4;
    int group = -1;
    // Four vertices make a glyph: i = 7 is glyph 1, with vertices 4 to 7. Glyphs outside a line
    // group add nothing.
    if (i < 3 || size_t(i) >= verts.size() || !EmojiTextUtil::GetLineGroup(h, glyph, group)) return;
    if (captureColor) {
        lineColor = verts[size_t(i - 3)].color;
        captureColor = false;
    }
    const Zemble::Vector3& tl = verts[size_t(i - 3)].position;
    const float height = verts[size_t(i - 2)].position.y - verts[size_t(i - 1)].position.y;
    const Zemble::Rect rect(tl.x, tl.y, verts[size_t(i - 2)].position.x - tl.x, height);
    // The group has wrapped, so the part on the previous line is drawn first; captureColor stays
    // false and the rest keeps the group's colour.
    if (!rects.empty() && !EmojiTextUtil::IsSameLine(h, glyph - 1, glyph)) {
        Draw(output);
        rects.clear();
    }
    rects.push_back(rect);
    int next = -1;
    if (EmojiTextUtil::GetLineGroup(h, glyph + 1, next) && next == group) return;
    Draw(output);
    rects.clear();
    captureColor = true;
}

void EmojiTextUnderLineBuilder::Draw(Zemble::VertexHelper& output) {
    if (rects.empty() || !owner || !owner->font()) return;
    const float x0 = rects.front().x;
    const float width = rects.back().x + rects.back().width - x0;
    float y = rects.front().y, h = rects.front().height;
    // The tallest glyph sets both top and height, so mixed font sizes still share one straight
    // line.
    for (size_t k = 1; k < rects.size(); ++k)
        if (rects[k].height > h) y = rects[k].y, h = rects[k].height;
    Zemble::Font* font = owner->font();
    font->RequestCharactersInTexture(u"_", owner->fontSize(), owner->fontStyle());
    Zemble::CharacterInfo info;
    if (!font->GetCharacterInfo(U'_', info, owner->fontSize(), owner->fontStyle())) return;
    // Rect.y is the top edge and y grows upwards, hence the negative offsets.
    const float offset = owner->lineMode() == LineMode::Top ? 0.0f : owner->lineMode() == LineMode::Middle ? -h / 2 : -h;
    const float top = owner->lineOffset() + y + offset;
    const float bottom = top - owner->lineScale() * float(info.glyphHeight());
    const float u = 1.0f / owner->pixelsPerUnit();
    Zemble::UIVertex quad[4];
    const float xs[4] = {x0, x0 + width, x0 + width, x0};
    const float ys[4] = {top, top, bottom, bottom};
    for (int k = 0; k < 4; ++k) {
        Zemble::UIVertex v{};
        v.position = Zemble::Vector3(xs[k] * u, ys[k] * u, 0);
        v.normal = Zemble::Vector3(0, 0, 0);
        v.tangent = Zemble::Vector4(0, 0, 0, 0);
        v.color = lineColor;
        quad[k] = v;
    }
    output.AddUIVertexQuad(quad);
}

} // namespace EmojiTextSpace
