/*
 * Breaks the children into rows and places them, with one routine, SetLayout, serving both
 * measuring and placing so that both wrap at the same points. The Calculate and Update methods
 * measure, while the Set methods hand each finished row to LayoutRow, one axis per pass. Measuring
 * leaves behind maxRowWidth, which sizes a fitted group, and layoutHeight, which middle alignment
 * needs, so it has to run before placing. rowList is scratch space for the row being filled and is
 * empty between passes.
 */
#include "framework/ui/views/FlowLayoutBase.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::FlowLayoutBase, ZEMBLE_FIELD(spacing), ZEMBLE_FIELD(rowAlignment), ZEMBLE_FIELD(workingRowWidth),
                          ZEMBLE_FIELD(minRowWidth), ZEMBLE_FIELD(rowPadding))

namespace Takrel {

using Zemble::TextAnchor;

namespace {
int AnchorValue(TextAnchor anchor) { return static_cast<int>(anchor); }
} // namespace

// The anchor values form a grid of three columns and three rows: the remainder by 3 gives the
// column, the quotient the row. Value 5 is therefore right (5 % 3 = 2) and middle (5 / 3 = 1).
bool FlowLayoutBase::IsCenterAlign() const {
    int a = AnchorValue(childAlignment());
    return a == 1 || a == 4 || a == 7;
}
bool FlowLayoutBase::IsRightAlign() const {
    int a = AnchorValue(childAlignment());
    return a == 2 || a == 5 || a == 8;
}
bool FlowLayoutBase::IsMiddleAlign() const {
    int a = AnchorValue(childAlignment());
    return a == 3 || a == 4 || a == 5;
}
bool FlowLayoutBase::IsLowerAlign() const {
    int a = AnchorValue(childAlignment());
    return a == 6 || a == 7 || a == 8;
}

bool FlowLayoutBase::FitsWidth() {
    if (!contentSizeFitter) contentSizeFitter = GetComponent<Zemble::UI::ContentSizeFitter>();
    Zemble::UI::ContentSizeFitter* fitter = contentSizeFitter.get();
    return fitter && fitter->horizontalFit() != Zemble::UI::ContentSizeFitter::FitMode::Unconstrained;
}

void FlowLayoutBase::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const bool fits = FitsWidth();
    // The measuring pass must come first, because it refreshes the maxRowWidth read below;
    // otherwise the fitted width would come from an earlier set of children.
    if (fits) CalculateLayoutInputVertical();
    float minChild = 0.0f;
    for (Zemble::RectTransform* child : rectChildren()) minChild = std::max(minChild, Zemble::UI::LayoutUtility::GetMinWidth(child));
    float minWidth = minChild + static_cast<float>(padding().left + padding().right);
    if (fits) minWidth = std::max({minWidth, minRowWidth, maxRowWidth});
    SetLayoutInputForAxis(minWidth, -1.0f, -1.0f, 0);
}

// Only this call stores layoutHeight. UpdateLayoutVertical measures as well but drops the returned
// height.
void FlowLayoutBase::CalculateLayoutInputVertical() { layoutHeight = SetLayout(1, true); }
void FlowLayoutBase::SetLayoutHorizontal() { SetLayout(0, false); }
void FlowLayoutBase::SetLayoutVertical() { SetLayout(1, false); }
void FlowLayoutBase::UpdateLayoutHorizontal() { SetLayout(0, true); }
void FlowLayoutBase::UpdateLayoutVertical() { SetLayout(1, true); }

float FlowLayoutBase::SetLayout(int axis, bool measuring) {
    Zemble::RectTransform* own = rectTransform();
    const Zemble::Rect rect = own->rect();
    const float groupHeight = rect.height;
    // With a fitter the group's width is a result of the layout, so wrapping takes the fixed
    // workingRowWidth, from which no padding is subtracted.
    const float available = FitsWidth() ? workingRowWidth : rect.width - static_cast<float>(padding().left + padding().right);
    const bool lower = IsLowerAlign();
    float yOffset = static_cast<float>(lower ? padding().bottom : padding().top);
    lastRowWidth_ = 0.0f;
    maxRowWidth = 0.0f;
    float rowWidth = 0.0f;
    float rowHeight = 0.0f;
    int rowIndex = 0;
    rowList.clear();
    const std::vector<Zemble::RectTransform*>& children = rectChildren();
    const std::size_t count = children.size();
    for (std::size_t i = 0; i < count; ++i) {
        // For lower alignment the rows are built from the last child upwards, with yOffset counted
        // from the bottom edge.
        Zemble::RectTransform* child = lower ? children[count - 1 - i] : children[i];
        const float cw = std::min(Zemble::UI::LayoutUtility::GetPreferredSize(child, 0), available);
        const float ch = Zemble::UI::LayoutUtility::GetPreferredSize(child, 1);
        // A child is cut to the available width, so the first one in a row always fits and no
        // empty row is emitted. With 100 available, a gap of 10 and children 40 wide, two children
        // and their gaps make 100, and the third starts a new row.
        if (rowWidth + cw > available) {
            if (!measuring) {
                const float rowY = CalculateRowVerticalOffset(groupHeight, yOffset, rowHeight);
                // A row that wraps has another child after it, so its width ends in a gap, which
                // is taken off here: 100 becomes 90 in the example above.
                LayoutRow(rowList, rowWidth - spacing.x, rowHeight, available, static_cast<float>(padding().left), rowY, axis, rowIndex);
                ++rowIndex;
            }
            rowList.clear();
            yOffset += rowHeight + spacing.y;
            rowHeight = 0.0f;
            rowWidth = 0.0f;
        }
        rowList.push_back(child);
        rowWidth += cw;
        if (i + 1 < count) rowWidth += spacing.x;
        maxRowWidth = std::max(maxRowWidth, rowWidth);
        rowHeight = std::max(rowHeight, ch);
    }
    if (!measuring) {
        const float rowY = CalculateRowVerticalOffset(groupHeight, yOffset, rowHeight);
        rowWidth -= spacing.x;
        const float width = rowList.size() >= 2 ? available - spacing.x : available;
        LayoutRow(rowList, rowWidth, rowHeight, width, static_cast<float>(padding().left), rowY, axis, rowIndex);
    }
    rowList.clear();
    lastRowWidth_ = std::max(rowWidth, 0.0f);
    const float total = rowHeight + yOffset + static_cast<float>(lower ? padding().top : padding().bottom);
    // Placing passes leave the layout input alone; only a vertical measurement reports the height.
    // Without children that is just the top and bottom padding.
    if (axis == 1 && measuring) SetLayoutInputForAxis(total, total, -1.0f, 1);
    return total;
}

float FlowLayoutBase::LayoutRow(const std::vector<Zemble::RectTransform*>& contents, float rowWidth, float rowHeight, float maxWidth,
                                float xOffset, float yOffset, int axis, int rowIndex) {
    float x = xOffset;
    // Rows beyond the end of rowPadding get no indent.
    if (rowIndex >= 0 && static_cast<std::size_t>(rowIndex) < rowPadding.size()) x += rowPadding[static_cast<std::size_t>(rowIndex)];
    const float groupWidth = rectTransform()->sizeDelta().x;
    if (IsCenterAlign()) {
        x += (groupWidth - rowWidth) * 0.5f;
    } else if (IsRightAlign()) {
        x += groupWidth - rowWidth;
    }
    const bool lower = IsLowerAlign();
    const std::size_t n = contents.size();
    for (std::size_t j = 0; j < n; ++j) {
        // Lower alignment collected the row backwards, so reading it from the end puts the
        // children back in their order from left to right.
        Zemble::RectTransform* child = lower ? contents[n - 1 - j] : contents[j];
        const float w = std::min(Zemble::UI::LayoutUtility::GetPreferredSize(child, 0), maxWidth);
        const float h = Zemble::UI::LayoutUtility::GetPreferredSize(child, 1);
        float y = yOffset;
        // Middle is tested first, so a middle child alignment overrides a Lower row alignment. In
        // a row 30 high, a child 20 high moves down by 5 for middle and by 10 for lower.
        if (IsMiddleAlign() || rowAlignment == RowAnchor::Middle) {
            y = yOffset + (rowHeight - h) * 0.5f;
        } else if (lower || rowAlignment == RowAnchor::Lower) {
            y = yOffset + rowHeight - h;
        }
        // Each pass writes one axis only, so a child is fully placed after both the horizontal and
        // the vertical pass.
        if (axis == 0) {
            SetChildAlongAxis(child, 0, x, w);
        } else {
            SetChildAlongAxis(child, 1, y, h);
        }
        if (j + 1 < n) x += w + spacing.x;
    }
    return yOffset;
}

// Converts the running offset to a distance from the top. In a group 200 high, a lower row 30 high
// at offset 10 lands at 200 - 10 - 30 = 160; with middle alignment and a layoutHeight of 100,
// every row moves down by 50.
float FlowLayoutBase::CalculateRowVerticalOffset(float groupHeight, float yOffset, float currentRowHeight) const {
    if (IsLowerAlign()) return groupHeight - yOffset - currentRowHeight;
    if (IsMiddleAlign()) return groupHeight * 0.5f - layoutHeight * 0.5f + yOffset;
    return yOffset;
}

} // namespace Takrel
