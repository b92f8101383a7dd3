/*
 * Spreads the characters of a text by shifting their quads sideways. The text is cut into the
 * lines its generator laid out, and each line gets a starting shift from the alignment and a
 * further step per character. In rich text, GetRegexMatchedTags finds the tags first, so that they
 * take up no spacing although they still count as characters when quads are located.
 */
#include "framework/ui/effects/UILetterSpacing.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Utf16.h"
#include "platform/ui/Text.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::UILetterSpacing, (Zemble::ComponentOptions().Requires<Zemble::UI::Text>()),
                               ZEMBLE_FIELD(spacing))

namespace Takrel {

// The share of a line's added width by which its start moves left: none for left aligned text,
// half for centred, all for right aligned.
float UILetterSpacing::AlignmentFactor(Zemble::TextAnchor anchor) {
    switch (anchor) {
    case Zemble::TextAnchor::UpperCenter:
    case Zemble::TextAnchor::MiddleCenter:
    case Zemble::TextAnchor::LowerCenter: return 0.5f;
    case Zemble::TextAnchor::UpperRight:
    case Zemble::TextAnchor::MiddleRight:
    case Zemble::TextAnchor::LowerRight: return 1.0f;
    default: return 0.0f;
    }
}

namespace {

// What '.' does not match in the tag pattern: the line terminators.
bool LineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029'; }

// A fixed tag is matched whole by its opening; a valued one also needs a closing '>'.
struct TagForm {
    std::u16string_view opening;
    bool valued;  // "<size=" and the like run on to the first '>' of the line
};

// RegexTags's alternatives in its order; no opening is a prefix of another.
constexpr TagForm kTagForms[] = {
    {u"<b>", false},     {u"</b>", false},     {u"<i>", false},         {u"</i>", false},
    {u"<size=", true},   {u"</size>", false},  {u"<color=", true},      {u"</color>", false},
    {u"<material=", true}, {u"</material>", false},
};

}  // namespace

// Returns the tags in ascending order without overlaps, which the single forward walk in Modify
// relies on. For "<b>Hi</b>" the length without tags is 9 - 7 = 2.
std::vector<UILetterSpacing::TagMatch> UILetterSpacing::GetRegexMatchedTags(const std::u16string& piece,
                                                                            int& lengthWithoutTags) {
    // One pass instead of a regular expression: the library's matcher recurses once per unit of a
    // valued tag's value and overflowed the stack on long lines after an unclosed tag. Positions
    // and lengths are in UTF-16 units.
    const std::size_t n = piece.size();
    std::vector<TagMatch> matches;
    int removed = 0;
    if (piece.find(u'<') == std::u16string::npos) {
        lengthWithoutTags = static_cast<int>(n);
        return matches;
    }
    // For each position, the first '>' from there on before any line break, or none: a valued tag
    // whose value starts there ends at it.
    constexpr std::size_t none = std::u16string::npos;
    // The extra last slot stays at none, so a valued opening that ends the piece can still be
    // looked up.
    std::vector<std::size_t> close(n + 1, none);
    // Runs backwards because a position takes its answer from the one after it. A line break keeps
    // none and so cuts off the search from earlier positions.
    for (std::size_t i = n; i-- > 0;) {
        if (piece[i] == u'>') {
            close[i] = i;
        } else if (!LineBreak(piece[i])) {
            close[i] = close[i + 1];
        }
    }
    const std::u16string_view view(piece);
    std::size_t p = 0;
    while (p < n) {
        std::size_t length = 0;
        if (view[p] == u'<') {
            for (const TagForm& form : kTagForms) {
                if (view.compare(p, form.opening.size(), form.opening) != 0) continue;
                if (!form.valued) {
                    length = form.opening.size();
                } else {
                    // In "<size=20>" at position 0 the value starts at 6 and the '>' is at 8, so
                    // the length is 9.
                    const std::size_t end = close[p + form.opening.size()];
                    if (end != none) length = end + 1 - p;
                }
                break;
            }
        }
        // Also reached by a valued tag that is never closed: its '<' counts as an ordinary
        // character.
        if (length == 0) {
            ++p;
            continue;
        }
        matches.push_back({static_cast<int>(p), static_cast<int>(length)});
        removed += static_cast<int>(length);
        p += length;
    }
    lengthWithoutTags = static_cast<int>(n) - removed;
    return matches;
}

void UILetterSpacing::Modify(Zemble::VertexHelper& vh) {
    if (vh.currentVertCount() == 0) return;
    if (!text()) {
        Zemble::Debug::LogWarning("LetterSpacing: Missing Text component");
        return;
    }
    RunOnPooledList(vh);
}

std::vector<Zemble::UIVertex>* UILetterSpacing::Modify(std::vector<Zemble::UIVertex>& list) {
    Zemble::UI::Text* t = text();
    return t ? Modify(list, *t, spacing) : &list;
}

std::vector<Zemble::UIVertex>* UILetterSpacing::Modify(std::vector<Zemble::UIVertex>& list, Zemble::UI::Text& text,
                                                       float s) const {
    const std::u16string all = Zemble::Utf16::FromUtf8(text.text());
    const Zemble::TextGenerator& generator = text.cachedTextGenerator();
    const auto& lines = generator.lines();
    const long long visible = generator.characterCountVisible();
    const bool rich = text.supportRichText();
    const float a = AlignmentFactor(text.alignment());
    // The added step per character: font size 20 with a spacing of 0.1 gives 2.
    const float L = static_cast<float>(text.fontSize()) * s;
    const long long vertexCount = static_cast<long long>(list.size());
    const long long size = static_cast<long long>(all.size());

    // Counts characters over the whole text and is not reset between lines, because it locates the
    // quad in the list.
    long long g = 0;
    bool go = true;
    for (std::size_t j = 0; j < lines.size() && go; ++j) {
        // Clamped so that line starts beyond the text give an empty piece, not an exception from
        // substr.
        long long start = std::clamp<long long>(lines[j].startCharIdx, 0, size);
        long long end = j + 1 < lines.size() ? std::clamp<long long>(lines[j + 1].startCharIdx, start, size) : size;
        const std::u16string piece = all.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        std::u16string p = piece;
        long long len = static_cast<long long>(p.size());
        // The line is only partly visible: with 5 visible characters, 3 already passed and a line
        // of 10, it keeps 2 and adds a space, so len is 3. The max covers a count that has already
        // gone past the visible ones.
        if (visible - g < len) {
            long long keep = std::max<long long>(0, visible - g);
            p = piece.substr(0, static_cast<std::size_t>(keep)) + u' ';
            len = keep + 1;
        }
        std::vector<TagMatch> matches;
        std::size_t current = 0;
        if (rich) {
            int without = 0;
            matches = GetRegexMatchedTags(p, without);
            len = without;
        }
        // The number of steps in the line, one less than its characters. A space or newline at the
        // end is left out as well: "abc" plus a newline has 4 characters and 2 steps.
        long long last = len - 1;
        if (!piece.empty() && (piece.back() == u' ' || piece.back() == u'\n')) last = len - 2;
        // Centred, with a step of 2 and last = 2, this is -2, so the three characters shift by -2,
        // 0 and 2.
        const float lineStart = -a * L * static_cast<float>(last);
        // The loop below runs its body before testing, so an empty line must not reach it.
        if (p.empty()) continue;
        long long c = 0;
        float q = 0.0f;
        do {
            // Jumps to the tag's last character and takes one step back, which the increments
            // below restore. For "<b>A" at the line's start, c goes to 2 and q to -1, then to 3
            // and 0, so A gets the plain line start.
            if (rich && current < matches.size() && matches[current].index == c) {
                c += matches[current].length - 1;
                g += matches[current].length - 1;
                q -= 1.0f;
                ++current;
            }
            // Stops when the next quad would run past the list. The flag is needed because break
            // leaves just the inner loop, and later lines lie further on still.
            if (g * N + 5 >= vertexCount) {
                go = false;
                break;
            }
            const float offset = lineStart + L * q;
            for (long long i = g * N; i < g * N + N; ++i) list[static_cast<std::size_t>(i)].position.x += offset;
            ++c;
            ++g;
            q += 1.0f;
        } while (c < static_cast<long long>(p.size()));
    }
    return &list;
}

} // namespace Takrel
