#pragma once
// HorizontalOrVerticalLayoutGroup: children in a row or a column, `spacing` apart. Along the
// row the children get their minimum sizes, up to their preferred ones as space allows, and
// the space left over is shared by flexibility; across it they fill the group (or keep their
// own size, aligned). childControl* sets the children's sizes from their layout elements
// instead of keeping them; childForceExpand* counts every child at least 1 flexible; childScale*
// takes the children's scales into account.
#include "platform/ui/LayoutGroup.h"

namespace Zemble::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ZEMBLE_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float value) { Change(spacing_, value); }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool value) { Change(childForceExpandWidth_, value); }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool value) { Change(childForceExpandHeight_, value); }
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool value) { Change(childControlWidth_, value); }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool value) { Change(childControlHeight_, value); }
    bool childScaleWidth() const { return childScaleWidth_; }
    void SetChildScaleWidth(bool value) { Change(childScaleWidth_, value); }
    bool childScaleHeight() const { return childScaleHeight_; }
    void SetChildScaleHeight(bool value) { Change(childScaleHeight_, value); }
    bool reverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool value) { Change(reverseArrangement_, value); }

    // Serialised.
    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
    bool reverseArrangement_ = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    // The children's sizes from the input step, used by the placing step of the same rebuild.
    std::vector<ChildSizes> sizes_[2];
    bool sizesValid_[2] = {false, false};
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool childForceExpand, float& min, float& preferred,
                       float& flexible) const;
};

} // namespace Zemble::UI
