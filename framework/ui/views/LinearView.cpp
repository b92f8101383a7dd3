#include "framework/ui/views/LinearView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/core/LogSystem.h"
#include "platform/engine/core/AliveCheck.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::LinearView, ZEMBLE_FIELD(scrollDirection), ZEMBLE_FIELD(spacing), ZEMBLE_FIELD(snapping))

namespace Takrel {

Zemble::Vector2 LinearView::CalculateContentSize(int cellCount) {
    if (cellCount <= 0) return {0.0f, 0.0f};
    const auto count = static_cast<std::size_t>(cellCount);
    if (cellSizeArray.size() < count) cellSizeArray.assign(count, 0.0f);
    if (cellOffsetArray.size() < count) cellOffsetArray.assign(count, 0.0f);
    if (!GetCellSizeDel) {
        LogSystem::GetLogger("ListView").Log(LogSeverity::Error, this, "The cell size delegate is not set; every cell has size 0.");
    }
    const bool vertical = scrollDirection == ScrollDirectionEnum::Vertical;
    float sum = 0.0f;
    float cross = 0.0f;
    // The size delegate is the scripts': it may destroy the list (the caller checks).
    Zemble::AliveCheck alive(this);
    for (std::size_t i = 0; i < count; ++i) {
        Zemble::Vector2 size = GetCellSizeDel ? GetCellSizeDel(static_cast<int>(i)) : Zemble::Vector2(0.0f, 0.0f);
        if (!alive) return {0.0f, 0.0f};
        const float main = vertical ? size.y : size.x;
        cellSizeArray[i] = main;
        cellOffsetArray[i] = sum;
        sum += main + spacing;
        cross = std::max(cross, vertical ? size.x : size.y);
    }
    return vertical ? Zemble::Vector2(cross, sum) : Zemble::Vector2(sum, cross);
}

int LinearView::GetCellIndexAtPosition(float position, int start, int end) const {
    end = std::min(end, static_cast<int>(cellOffsetArray.size()));
    while (start < end) {
        int m = (start + end) / 2;
        if (cellOffsetArray[static_cast<std::size_t>(m)] >= position) {
            end = m;
        } else {
            start = m + 1;
        }
    }
    return start;
}

void LinearView::CalculateCurrentActiveCellRange(Zemble::Vector2 scrollPosition, int& startIndex, int& endIndex) {
    Zemble::Rect content = ScrollContent()->rect();
    Zemble::RectTransform* viewTransform = ScrollView();
    Zemble::Rect view = viewTransform ? viewTransform->rect() : content;
    const bool vertical = scrollDirection == ScrollDirectionEnum::Vertical;
    const float p = vertical ? scrollPosition.y * (content.height - view.height) : scrollPosition.x * (content.width - view.width);
    const float length = vertical ? view.height : view.width;
    startIndex = GetCellIndexAtPosition(p, 0, CellCount());
    endIndex = GetCellIndexAtPosition(p + length, 0, CellCount());
    if (startIndex > 0) startIndex -= 1;
}

namespace {
// Bit for bit, so -0 and NaN are still written.
bool Same(const Zemble::Vector2& a, const Zemble::Vector2& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Finite(const Zemble::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}
} // namespace

void LinearView::LayoutCell(Zemble::GameObject* cell, int index) {
    // A rectangle can only be the object's transform: read it there rather than search the
    // components with a cast for every cell.
    Zemble::Transform* t = cell->transform();
    auto* rt = t && t->IsAlive() ? Zemble::RectTransform::Of(t) : nullptr;
    if (!rt || index < 0 || static_cast<std::size_t>(index) >= cellOffsetArray.size()) return;
    const auto i = static_cast<std::size_t>(index);
    // A reload lays out the same cells again with the same values: a write of the value a
    // property already has leaves its rectangle as it was (nobody is told) and its position is
    // worked out again by the size write that always ends the layout, so it is left out. Only
    // with a finite rectangle: a NaN one reads as changed on every write.
    const Zemble::Rect before = rt->rect();
    const bool skipSame = Finite(before);
    const Zemble::Vector2 zero(0.0f, 0.0f);
    bool moved = false;
    if (!skipSame || !Same(rt->anchorMin(), zero)) {
        rt->SetAnchorMin(zero);
        moved = true;
    }
    if (!skipSame || !Same(rt->anchorMax(), zero)) {
        rt->SetAnchorMax(zero);
        moved = true;
    }
    if (!skipSame || !Same(rt->pivot(), zero)) {
        rt->SetPivot(zero);
        moved = true;
    }
    // Anchors and pivot left as they were leave the rectangle as it was read.
    const Zemble::Rect own = moved ? rt->rect() : before;
    const bool vertical = scrollDirection == ScrollDirectionEnum::Vertical;
    const Zemble::Vector2 position = vertical ? Zemble::Vector2(0.0f, cellOffsetArray[i]) : Zemble::Vector2(cellOffsetArray[i], 0.0f);
    if (!skipSame || !Same(rt->anchoredPosition(), position)) rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(vertical ? Zemble::Vector2(own.width, cellSizeArray[i]) : Zemble::Vector2(cellSizeArray[i], own.height));
}

Zemble::Vector2 LinearView::GetCellPositionAtIndex(int index) {
    float offset = index >= 0 && static_cast<std::size_t>(index) < cellOffsetArray.size() ? cellOffsetArray[static_cast<std::size_t>(index)] : 0.0f;
    return scrollDirection == ScrollDirectionEnum::Vertical ? Zemble::Vector2(0.0f, offset) : Zemble::Vector2(offset, 0.0f);
}

} // namespace Takrel
