#pragma once
// The grid layout of the list: cells of one size, `arrangeCount` across the scroll axis, with
// optional snapping to whole rows (columns) while the user is not dragging.
#include <cstdint>

#include "framework/ui/views/ListView.h"

namespace Takrel {

class GridView : public ListView {
    ZEMBLE_COMPONENT(GridView, ListView)
public:
    enum class ScrollDirectionEnum : std::int32_t { Horizontal = 0, Vertical = 1 };
    enum class FillDirectionEnum : std::int32_t { Forward = 0, Reverse = 1 };

    ScrollDirectionEnum scrollDirection = ScrollDirectionEnum::Horizontal;
    FillDirectionEnum fillDirection = FillDirectionEnum::Forward;
    Zemble::Vector2 spacing{0.0f, 0.0f};
    Zemble::Vector2 cellSize{0.0f, 0.0f};
    std::int32_t arrangeCount = 1;
    bool snapping = false;
    float snapSpeed = 5.0f;

    Zemble::Vector2 CalculateContentSize(int cellCount) override;
    void CalculateCurrentActiveCellRange(Zemble::Vector2 scrollPosition, int& startIndex, int& endIndex) override;
    void LayoutCell(Zemble::GameObject* cell, int index) override;
    Zemble::Vector2 GetCellPositionAtIndex(int index) override;

protected:
    void UpdateSnapping() override;

private:
    // Below 1 counts as 1 (no endless line count, no division by zero).
    int Across() const { return arrangeCount < 1 ? 1 : arrangeCount; }
    // Whether a cell and its gap take room along the scroll axis; warns once when not.
    bool StepUsable(float step);
    bool warnedStep_ = false;
};

} // namespace Takrel
