/*
 * Works out one spacing for the whole text, then shifts each character's quad by it. The vertex
 * helper overload checks the components and leaves the spacing in pendingSpacing_, because the
 * list overload that RunOnPooledList calls has no parameter for it. That one hands it to the last
 * overload, which walks the text line by line alongside the quads. A text already wider than the
 * target stays as built.
 */
#include "framework/ui/effects/UITextExpand.h"

#include "framework/ui/effects/UILetterSpacing.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Utf16.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::UITextExpand, (Zemble::ComponentOptions().Requires<Zemble::UI::Text>()),
                               ZEMBLE_FIELD(fitWidth), ZEMBLE_FIELD(skips))

namespace Takrel {

bool UITextExpand::IsSkip(int i, int len) const {
    for (int e : skips) {
        // In a line of 5 characters, -1 gives 3, the gap between the last two. An entry that lands
        // outside the line matches nothing.
        int index = e < 0 ? e + len - 1 : e;
        if (index == i) return true;
    }
    return false;
}

void UITextExpand::Modify(Zemble::VertexHelper& vh) {
    if (vh.currentVertCount() == 0) return;
    Zemble::UI::Text* t = text();
    if (!t) {
        Zemble::Debug::LogWarning("LetterSpacing: Missing Text component");
        return;
    }
    Zemble::RectTransform* rect = rectTransform();
    if (!rect) {
        Zemble::Debug::LogWarning("LetterSpacing: Missing RectTransform component");
        return;
    }
    const float width = fitWidth > 0.0f ? fitWidth : rect->rect().width;
    const float extra = width - t->preferredWidth();
    // Written as a negation so that a NaN width also leaves the text alone.
    if (!(extra >= 0.0f)) return;
    const long long gaps = static_cast<long long>(Zemble::Utf16::Length(t->text())) - 1 - static_cast<long long>(skips.size());
    // A font size of 0 has no spacing to give.
    if (gaps < 1 || t->fontSize() <= 0) return;
    // Divided by the font size because the list overload multiplies by it again: 100 extra over 10
    // gaps at size 20 gives 0.5, which comes back as 10 units per gap.
    pendingSpacing_ = extra / static_cast<float>(gaps) / static_cast<float>(t->fontSize());
    RunOnPooledList(vh);
}

std::vector<Zemble::UIVertex>* UITextExpand::Modify(std::vector<Zemble::UIVertex>& list) {
    Zemble::UI::Text* t = text();
    return t ? Modify(list, *t, pendingSpacing_) : nullptr;
}

std::vector<Zemble::UIVertex>* UITextExpand::Modify(std::vector<Zemble::UIVertex>& list, Zemble::UI::Text& text,
                                                    float s) const {
    const float a = UILetterSpacing::AlignmentFactor(text.alignment());
    const float L = static_cast<float>(text.fontSize()) * s;
    const std::u16string all = Zemble::Utf16::FromUtf8(text.text());
    const long long count = static_cast<long long>(list.size());
    long long c = 0;
    std::size_t lineStart = 0;
    while (lineStart <= all.size()) {
        std::size_t lineEnd = all.find(u'\n', lineStart);
        if (lineEnd == std::u16string::npos) lineEnd = all.size();
        const int len = static_cast<int>(lineEnd - lineStart);
        if (len > 0) {
            float q = 0.0f;
            for (int j = 0; j < len; ++j) {
                // Quads moved so far were changed only in the pooled copy, so null still keeps the
                // graphic's mesh whole.
                if (c * N + 5 > count - 1) return nullptr;
                // q counts the widened gaps passed so far. With 5 characters, no skips, L = 10 and
                // centre alignment, the offsets are -20, -10, 0, 10 and 20.
                const float offset = L * q - a * L * static_cast<float>(len - 1);
                for (long long i = c * N; i < c * N + N; ++i) list[static_cast<std::size_t>(i)].position.x += offset;
                if (!IsSkip(j, len)) q += 1.0f;
                ++c;
            }
        }
        ++c;  // the line break's quad
        lineStart = lineEnd + 1;
    }
    return &list;
}

} // namespace Takrel
