/*
 * Supplies the arithmetic of a grid list: content size, range of cells in view, position of each
 * cell and the snap target. All of it rests on splitting an index by Across() into a line along
 * the scroll axis and a place within that line. The range and snapping divide by cell size plus
 * gap, so both ask StepUsable first.
 */
#include "framework/ui/views/GridView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::GridView, ZEMBLE_FIELD(scrollDirection), ZEMBLE_FIELD(fillDirection), ZEMBLE_FIELD(spacing),
                          ZEMBLE_FIELD(cellSize), ZEMBLE_FIELD(arrangeCount), ZEMBLE_FIELD(snapping), ZEMBLE_FIELD(snapSpeed))

namespace Takrel {

Zemble::Vector2 GridView::CalculateContentSize(int cellCount) {
    const int a = Across();
    // A partly filled line counts in full: 10 cells, 3 across, make 4 lines. With cells of 100 and
    // gaps of 10 a horizontal grid is then 430 by 320, as gaps lie only between cells.
    const float lines = std::ceil(static_cast<float>(cellCount) / static_cast<float>(a));
    float columns = lines;
    float rows = static_cast<float>(a);
    if (scrollDirection == ScrollDirectionEnum::Vertical) std::swap(columns, rows);
    return {cellSize.x * columns + spacing.x * (columns - 1.0f), cellSize.y * rows + spacing.y * (rows - 1.0f)};
}

bool GridView::StepUsable(float step) {
    // Written so that a NaN step is refused as well as a zero or negative one.
    if (step > 0.0f) return true;
    if (!warnedStep_) {
        warnedStep_ = true;
        Zemble::Debug::LogWarning("GridView: cell size and spacing leave no room per cell; no cells are shown");
    }
    return false;
}

void GridView::CalculateCurrentActiveCellRange(Zemble::Vector2 scrollPosition, int& startIndex, int& endIndex) {
    const double a = Across();
    Zemble::Rect content = ScrollContent()->rect();
    Zemble::RectTransform* viewTransform = ScrollView();
    Zemble::Rect view = viewTransform ? viewTransform->rect() : content;
    // An unusable step returns early, and the caller then gets an empty range.
    startIndex = endIndex = 0;
    if (scrollDirection == ScrollDirectionEnum::Vertical) {
        const float step = spacing.y + cellSize.y;
        if (!StepUsable(step)) return;
        const float d = content.height - view.height;
        // Vertical scroll position 1 is the top. With content 1000 high, a view of 300 and
        // position 1, top is 0 and bottom is 300; at position 0 they are 700 and 1000.
        const float top = d - scrollPosition.y * d;
        const float bottom = content.height - scrollPosition.y * d;
        startIndex = CellIndexFrom(std::floor((spacing.y + top) / step) * a);
        endIndex = CellIndexFrom((std::floor((bottom - 0.5f * spacing.y) / step) + 1.0) * a);
    } else {
        const float step = spacing.x + cellSize.x;
        if (!StepUsable(step)) return;
        const float left = scrollPosition.x * (content.width - view.width);
        const float right = view.width + left;
        startIndex = CellIndexFrom(std::floor((spacing.x + left) / step) * a);
        endIndex = CellIndexFrom((std::floor((right - 0.5f * spacing.x) / step) + 1.0) * a);
    }
}

void GridView::LayoutCell(Zemble::GameObject* cell, int index) {
    auto* rt = cell->GetComponent<Zemble::RectTransform>();
    if (!rt) return;
    const int a = Across();
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({0.0f, 0.0f});
    rt->SetSizeDelta(cellSize);
    const int k = index % a;
    const int r = index / a;
    const int across = fillDirection == FillDirectionEnum::Forward ? k : a - 1 - k;
    if (scrollDirection == ScrollDirectionEnum::Vertical) {
        rt->SetPivot({0.0f, 1.0f});
        const float height = ScrollContent()->sizeDelta().y;
        rt->SetAnchoredPosition({(cellSize.x + spacing.x) * across, height - (cellSize.y + spacing.y) * r});
    } else {
        rt->SetPivot({0.0f, 0.0f});
        rt->SetAnchoredPosition({(cellSize.x + spacing.x) * r, (cellSize.y + spacing.y) * across});
    }
}

// Gives distances from the first line, growing with the index, and not the anchored coordinates
// that LayoutCell writes.
Zemble::Vector2 GridView::GetCellPositionAtIndex(int index) {
    const int a = Across();
    const float k = static_cast<float>(index % a);
    const float r = static_cast<float>(index / a);
    if (scrollDirection == ScrollDirectionEnum::Horizontal) return {(cellSize.x + spacing.x) * r, (cellSize.y + spacing.y) * k};
    return {(cellSize.x + spacing.x) * k, (cellSize.y + spacing.y) * r};
}

void GridView::UpdateSnapping() {
    if (!snapping) return;
    auto* scroll = ScrollRect();
    auto* content = ScrollContent();
    auto* view = ScrollView();
    if (!scroll || !content || !view) return;
    const int a = Across();
    Zemble::Vector2 n = scroll->normalizedPosition();
    Zemble::Vector2 anchored = content->anchoredPosition();
    const bool vertical = scrollDirection == ScrollDirectionEnum::Vertical;
    const float d = vertical ? content->rect().height - view->rect().height : content->rect().width - view->rect().width;
    const float np = vertical ? n.y : n.x;
    const float size = vertical ? cellSize.y : cellSize.x;
    const float gap = vertical ? spacing.y : spacing.x;
    if (!StepUsable(gap + size)) return;
    const int first = CellIndexFrom(std::floor((gap + (np * d + 0.5f * size)) / (gap + size)) * a);
    Zemble::Vector2 at = GetCellPositionAtIndex(first);
    const float q = std::round(vertical ? at.y : at.x);
    // Half the scrollable length is the position at offset 0 for a content anchored and pivoted at
    // its middle.
    float target = 0.5f * d - q;
    const float current = vertical ? anchored.y : anchored.x;
    // Easing alone would only approach the target, so within a small distance (0.15 at speed 5)
    // the content is set right on it. The clamp keeps a long frame from overshooting.
    if (std::fabs(target - current) > snapSpeed * 0.03f) {
        const float t = std::clamp(Zemble::Time::deltaTime() * snapSpeed, 0.0f, 1.0f);
        target = current + (target - current) * t;
    }
    content->SetAnchoredPosition(vertical ? Zemble::Vector2(anchored.x, target) : Zemble::Vector2(target, anchored.y));
}

} // namespace Takrel
