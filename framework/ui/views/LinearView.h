#pragma once
// The linear layout of the list: cells of their own sizes in one line along the scroll axis.
// Each reload asks every cell's size and keeps sizes and start offsets in two arrays, searched
// to find the visible range. Offsets count from the content's bottom (left) edge.
#include <cstdint>
#include <vector>

#include "framework/ui/views/ListView.h"

namespace Takrel {

class LinearView : public ListView {
    ZEMBLE_COMPONENT(LinearView, ListView)
public:
    enum class ScrollDirectionEnum : std::int32_t { Horizontal = 0, Vertical = 1 };

    ScrollDirectionEnum scrollDirection = ScrollDirectionEnum::Horizontal;
    float spacing = 0.0f;
    // Kept in the data; the linear layout does not snap.
    bool snapping = false;
    // Grown to the cell count when shorter, never shrunk; the first CellCount entries count.
    std::vector<float> cellSizeArray;
    std::vector<float> cellOffsetArray;

    Zemble::Vector2 CalculateContentSize(int cellCount) override;
    void CalculateCurrentActiveCellRange(Zemble::Vector2 scrollPosition, int& startIndex, int& endIndex) override;
    void LayoutCell(Zemble::GameObject* cell, int index) override;
    Zemble::Vector2 GetCellPositionAtIndex(int index) override;
    // The first index in [start, end) whose offset is `position` or more (end when none).
    int GetCellIndexAtPosition(float position, int start, int end) const;

protected:
    bool VerticalPositionFromTop() const override { return false; }
};

} // namespace Takrel
