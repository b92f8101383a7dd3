#pragma once
// Stretches a text to a target width by spreading the extra width over the gaps between its
// characters (justification across each line); listed gaps get no extra space.
#include <vector>

#include "framework/ui/effects/UIMeshEffect.h"

namespace Takrel {

class UITextExpand : public UIMeshEffect {
    ZEMBLE_COMPONENT(UITextExpand, UIMeshEffect)
public:
    static constexpr int N = 6;

    // Whether the gap after character i of a line of len characters gets no extra space; a
    // negative entry counts from the end (-1: the gap before the last character).
    bool IsSkip(int i, int len) const;

    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list) override;
    // Null (the graphic's own vertices stay) when the text has more characters than quads.
    std::vector<Zemble::UIVertex>* Modify(std::vector<Zemble::UIVertex>& list, Zemble::UI::Text& text, float spacing) const;

    // Above 0: the target width; otherwise the width of the UI transform.
    float fitWidth = -1.0f;
    std::vector<int> skips;

protected:
    void Modify(Zemble::VertexHelper& vh) override;

private:
    float pendingSpacing_ = 0.0f;
};

} // namespace Takrel
