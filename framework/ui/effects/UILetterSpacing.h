#pragma once
// Adds a fixed spacing, in units of the font size, between neighbouring characters of a text,
// following its laid-out lines and alignment, skipping rich-text tags and stopping at the last
// visible character.
#include <string>
#include <vector>

#include "framework/ui/effects/UIMeshEffect.h"
#include "platform/engine/assets/TextAnchor.h"

namespace Takrel {

class UILetterSpacing : public UIMeshEffect {
    ZEMBLE_COMPONENT(UILetterSpacing, UIMeshEffect)
public:
    static constexpr const char* RegexTags =
        "<b>|</b>|<i>|</i>|<size=.*?>|</size>|<color=.*?>|</color>|<material=.*?>|</material>";
    static constexpr int N = 6;

    // A tag found in a piece of text: its first unit and its length, in UTF-16 units.
    struct TagMatch {
        int index = 0;
        int length = 0;
    };

    // Left anchors 0, centre anchors 0.5, right anchors 1.
    static float AlignmentFactor(Zemble::TextAnchor anchor);
    // The tags of the piece, left to right without overlap; lengthWithoutTags gets the piece's
    // length without them.
    static std::vector<TagMatch> GetRegexMatchedTags(const std::u16string& piece, int& lengthWithoutTags);

    float Spacing() const { return spacing; }
    void SetSpacing(float value) { SetVertexParameter(spacing, value); }

    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list) override;
    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list, Zemble::UI::Text& text, float spacing) const;

    float spacing = 0.0f;

protected:
    void Modify(Zemble::VertexHelper& vh) override;
};

} // namespace Takrel
