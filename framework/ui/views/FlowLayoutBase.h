#pragma once
// What the two flow layout groups share: children placed left to right in rows, a new row when
// the next child would not fit, like words in a paragraph. Rows can be aligned, indented one by
// one and stacked from the top or the bottom; with a horizontal content-size fitter on the
// object the group wraps at workingRowWidth and becomes as wide as its widest row. The width of
// the last row tells the rich-text groups where to cut text.
#include <cstdint>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace Takrel {

class FlowLayoutBase : public Zemble::UI::LayoutGroup {
    ZEMBLE_COMPONENT(FlowLayoutBase, Zemble::UI::LayoutGroup)
public:
    enum class RowAnchor : std::int32_t { Upper = 0, Middle = 1, Lower = 2 };

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    // Measuring passes: place nothing, refresh LastRowWidth and maxRowWidth (and, along y, the
    // group's vertical layout input).
    void UpdateLayoutHorizontal();
    void UpdateLayoutVertical();
    // One pass over the collected children along `axis`; the total height.
    float SetLayout(int axis, bool measuring);

    Zemble::Vector2 Spacing() const { return spacing; }
    float WorkingRowWidth() const { return workingRowWidth; }
    float LastRowWidth() const { return lastRowWidth_; }
    void SetLastRowWidth(float value) { lastRowWidth_ = value; }

    bool IsCenterAlign() const;
    bool IsRightAlign() const;
    bool IsMiddleAlign() const;
    bool IsLowerAlign() const;

    Zemble::Vector2 spacing{0.0f, 0.0f};
    RowAnchor rowAlignment = RowAnchor::Upper;
    float workingRowWidth = 0.0f;
    float minRowWidth = 0.0f;
    std::vector<float> rowPadding;

    // Looked up once and held by handle: a fitter destroyed later reads as none and is looked up again.
    Zemble::Ref<Zemble::UI::ContentSizeFitter> contentSizeFitter;
    float layoutHeight = 0.0f;
    float maxRowWidth = 0.0f;
    std::vector<Zemble::RectTransform*> rowList;

protected:
    float LayoutRow(const std::vector<Zemble::RectTransform*>& contents, float rowWidth, float rowHeight, float maxWidth,
                    float xOffset, float yOffset, int axis, int rowIndex);
    float CalculateRowVerticalOffset(float groupHeight, float yOffset, float currentRowHeight) const;

private:
    // Whether a horizontal fitter other than unconstrained drives the group's width.
    bool FitsWidth();
    float lastRowWidth_ = 0.0f;
};

} // namespace Takrel
