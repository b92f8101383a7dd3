#pragma once
// The paging layout of the list: pages of one size, the first starting centred in the viewport;
// pages shrink the further their centre is from the viewport's, and the content can snap to
// the nearest page while the user is not dragging.
#include <cstdint>

#include "framework/ui/views/ListView.h"

namespace Takrel {

class PageView : public ListView {
    ZEMBLE_COMPONENT(PageView, ListView)
public:
    enum class PageDirectionEnum : std::int32_t { Horizontal = 0, Vertical = 1 };

    PageDirectionEnum pageDirection = PageDirectionEnum::Horizontal;
    Zemble::Vector2 pageSize{0.0f, 0.0f};
    float spacing = 0.0f;
    float pageScale = 0.7f;
    // Distance at which a page's scale has fallen to one half; 0 or less: no scaling.
    float scaleRange = 200.0f;
    bool snapping = false;
    float snapSpeed = 1.0f;

    // The page whose slot holds the viewport's centre (not clamped to the page count).
    int ActiveCellsMiddleIndex();

    float GetCellIndexAtPositionXStart(float p);
    float GetCellIndexAtPositionXEnd(float p);
    float GetCellIndexAtPositionYStart(float p);
    float GetCellIndexAtPositionYEnd(float p);

    Zemble::Vector2 CalculateContentSize(int cellCount) override;
    void CalculateCurrentActiveCellRange(Zemble::Vector2 scrollPosition, int& startIndex, int& endIndex) override;
    void LayoutCell(Zemble::GameObject* cell, int index) override;
    Zemble::Vector2 GetCellPositionAtIndex(int index) override;

protected:
    void UpdateCell(Zemble::GameObject* cell, int index) override;
    void UpdateSnapping() override;
    bool VerticalPositionFromTop() const override { return false; }

private:
    bool Vertical() const { return pageDirection == PageDirectionEnum::Vertical; }
    float PageLength() const { return Vertical() ? pageSize.y : pageSize.x; }
    float ViewLength();
    float ContentLength();
    float StartIndexAt(float p) { return Vertical() ? GetCellIndexAtPositionYStart(p) : GetCellIndexAtPositionXStart(p); }
    float EndIndexAt(float p) { return Vertical() ? GetCellIndexAtPositionYEnd(p) : GetCellIndexAtPositionXEnd(p); }
    // p0 of the visible stretch for the normalised position on the paging axis.
    float NearEdge(float n);
    // Whether a page and its gap take room along the paging axis; warns once when not.
    bool StepUsable();
    bool warnedStep_ = false;
};

} // namespace Takrel
