/*
 * Measures the children of a row or column and then places them, one axis at a time. CalcAlongAxis
 * totals the children's sizes, hands the totals to the base class and keeps the single sizes;
 * SetChildrenAlongAxis reads both back to divide the real space. Measuring an axis must therefore
 * come before placing it. The kept sizes serve one placing only, after which the children are
 * asked again.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/math/Mathf.h"
#include "platform/ui/LayoutUtility.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(HorizontalOrVerticalLayoutGroup, ZEMBLE_FIELD_NAMED("m_Spacing", spacing_),
                          ZEMBLE_FIELD_NAMED("m_ChildForceExpandWidth", childForceExpandWidth_),
                          ZEMBLE_FIELD_NAMED("m_ChildForceExpandHeight", childForceExpandHeight_),
                          ZEMBLE_FIELD_NAMED("m_ChildControlWidth", childControlWidth_),
                          ZEMBLE_FIELD_NAMED("m_ChildControlHeight", childControlHeight_),
                          ZEMBLE_FIELD_NAMED("m_ChildScaleWidth", childScaleWidth_), ZEMBLE_FIELD_NAMED("m_ChildScaleHeight", childScaleHeight_),
                          ZEMBLE_FIELD_NAMED("m_ReverseArrangement", reverseArrangement_))

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool childForceExpand, float& min,
                                                    float& preferred, float& flexible) const {
    // A child that keeps its own size reports it as both minimum and preferred, so its cell does
    // not shrink below it.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::GetLayoutSizes(child, axis, min, preferred, flexible);
    }
    // Applied to both branches: even a child of fixed size then claims a share of the surplus, as
    // a wider cell in which it is aligned.
    if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the arrangement: a row (isVertical false) on axis 1, or a
    // column on axis 0.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    std::vector<ChildSizes>& cache = sizes_[axis];
    cache.clear();
    const std::vector<RectTransform*>& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Stored before scaling, because the placing step applies the scale itself; storing scaled
        // sizes would count it twice.
        cache.push_back({min, preferred, flexible});
        if (useScale) {
            float scale = child->localScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        // Across the arrangement children lie side by side, so the largest one decides instead of
        // the sum.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, one too many. Padding 10, children 50 and 30 and
    // spacing 5 give 10 + 55 + 35 = 100, less 5 is 95.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
    sizesValid_[axis] = true;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = rectTransform()->rect().size()[axis];
    bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const std::vector<RectTransform*>& children = rectChildren();
    int count = static_cast<int>(children.size());
    // Only the order of visiting is reversed: with three children, step 0 takes index 2. The kept
    // sizes go through the same mapping, so they stay with their child.
    auto indexAt = [&](int i) { return reverseArrangement_ ? count - 1 - i : i; };
    auto childAt = [&](int i) { return children[indexAt(i)]; };
    // Sizes as the input step found them; asked again when placing runs on its own.
    bool cached = sizesValid_[axis] && static_cast<int>(sizes_[axis].size()) == count;
    // Cleared at once, so a second placing without a new measuring does not use old sizes.
    sizesValid_[axis] = false;
    auto sizesAt = [&](int i, float& min, float& preferred, float& flexible) {
        if (cached) {
            const ChildSizes& c = sizes_[axis][static_cast<std::size_t>(indexAt(i))];
            min = c.min;
            preferred = c.preferred;
            flexible = c.flexible;
        } else {
            GetChildSizes(childAt(i), axis, controlSize, forceExpand, min, preferred, flexible);
        }
    };

    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            sizesAt(i, min, preferred, flexible);
            float scale = useScale ? child->localScale()[axis] : 1.0f;
            // With inner size 100, minimum 20 and preferred 60, a child gets 60, or 100 if it is
            // flexible. The inner max keeps the upper bound from falling below the minimum, which
            // std::clamp requires.
            float requiredSpace = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, startOffset, requiredSpace, scale);
            } else {
                // Aligns the unchanged child in its cell: a cell of 100, a child of 60 and
                // alignment 0.5 give an offset of 20.
                float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxisWithScale(child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float itemFlexibleMultiplier = 0;
    float surplusSpace = size - GetTotalPreferredSize(axis);
    if (surplusSpace > 0) {
        // Surplus goes to one place only: with no flexibility the block is aligned as a whole,
        // otherwise the cells grow. 300 available, 200 preferred and total flexibility 2 give 50
        // per unit.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Minimum 100, preferred 200 and size 150 give 0.5, so each
    // child ends halfway between its two sizes.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        sizesAt(i, min, preferred, flexible);
        float scale = useScale ? child->localScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
        }
        // The cell advances by its scaled size, matching the totals, which were summed from scaled
        // sizes.
        pos += childSize * scale + spacing_;
    }
}

} // namespace Zemble::UI
