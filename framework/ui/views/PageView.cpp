/*
 * Supplies the geometry with which ListView shows equally sized pages along one axis. Content gets
 * half a viewport of room around the first and last page centres, so the scroll distance is
 * exactly one step (page plus gap) per page after the first. Range, jump and snap calculations all
 * rest on that equality. ListView sizes the content first, then asks for the visible range, places
 * pages and rescales the live ones on each refresh.
 */
#include "framework/ui/views/PageView.h"

#include <algorithm>
#include <cmath>

#include "framework/core/RectTransformExtensions.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::PageView, ZEMBLE_FIELD(pageDirection), ZEMBLE_FIELD(pageSize), ZEMBLE_FIELD(spacing),
                          ZEMBLE_FIELD(pageScale), ZEMBLE_FIELD(scaleRange), ZEMBLE_FIELD(snapping), ZEMBLE_FIELD(snapSpeed))

namespace Takrel {

float PageView::ViewLength() {
    Zemble::RectTransform* view = ScrollView();
    if (!view) view = ScrollContent();
    if (!view) return 0.0f;
    Zemble::Rect r = view->rect();
    return Vertical() ? r.height : r.width;
}

float PageView::ContentLength() {
    Zemble::RectTransform* content = ScrollContent();
    if (!content) return 0.0f;
    Zemble::Rect r = content->rect();
    return Vertical() ? r.height : r.width;
}

// `p` must come from NearEdge's shifted scale, not straight from the content's edge. Each slot
// reaches half a gap beyond its page on both sides.
float PageView::GetCellIndexAtPositionXStart(float p) {
    Zemble::RectTransform* view = ScrollView();
    const float v = view ? view->rect().width : 0.0f;
    return (p - (v - pageSize.x - 0.5f * spacing)) / (pageSize.x + spacing);
}
// The added 1 makes the floored result an exclusive end.
float PageView::GetCellIndexAtPositionXEnd(float p) {
    Zemble::RectTransform* view = ScrollView();
    const float v = view ? view->rect().width : 0.0f;
    return (p - (v - pageSize.x + 0.5f * spacing)) / (pageSize.x + spacing) + 1.0f;
}
float PageView::GetCellIndexAtPositionYStart(float p) {
    Zemble::RectTransform* view = ScrollView();
    const float v = view ? view->rect().height : 0.0f;
    return (p - (v - pageSize.y - 0.5f * spacing)) / (pageSize.y + spacing);
}
float PageView::GetCellIndexAtPositionYEnd(float p) {
    Zemble::RectTransform* view = ScrollView();
    const float v = view ? view->rect().height : 0.0f;
    return (p - (v - pageSize.y + 0.5f * spacing)) / (pageSize.y + spacing) + 1.0f;
}

// Turns 0..1 scrolling into a distance, plus the margin that centres a page. With viewport 600 and
// page 200, n = 0 gives 200.
float PageView::NearEdge(float n) {
    const float v = ViewLength();
    return n * (ContentLength() - v) + 0.5f * (v - PageLength());
}

int PageView::ActiveCellsMiddleIndex() {
    auto* scroll = ScrollRect();
    if (!scroll || !ScrollContent()) return 0;
    Zemble::Vector2 n = scroll->normalizedPosition();
    const float p0 = NearEdge(Vertical() ? n.y : n.x);
    const float p1 = p0 + ViewLength();
    // Guards the division by the step; 0 is therefore also the answer when no page can be shown.
    if (!StepUsable()) return 0;
    return CellIndexFrom(std::floor(StartIndexAt((p0 + p1) * 0.5f)));
}

bool PageView::StepUsable() {
    if (PageLength() + spacing > 0.0f) return true;
    if (!warnedStep_) {
        warnedStep_ = true;
        Zemble::Debug::LogWarning("PageView: page size and spacing leave no room per page; no pages are shown");
    }
    return false;
}

Zemble::Vector2 PageView::CalculateContentSize(int cellCount) {
    const float p = PageLength();
    // Five pages of 200 with gaps of 20 in a viewport of 600: 1000 + 80 + 400 = 1480, leaving 880
    // = 4 * 220 to scroll.
    const float length = p * static_cast<float>(cellCount) + spacing * static_cast<float>(std::max(cellCount - 1, 0)) + (ViewLength() - p);
    return Vertical() ? Zemble::Vector2(pageSize.x, length) : Zemble::Vector2(length, pageSize.y);
}

void PageView::CalculateCurrentActiveCellRange(Zemble::Vector2 scrollPosition, int& startIndex, int& endIndex) {
    const float p0 = NearEdge(Vertical() ? scrollPosition.y : scrollPosition.x);
    const float p1 = p0 + ViewLength();
    startIndex = endIndex = 0;
    if (!StepUsable()) return;
    // In that example at scroll 0, p0 = 200 and p1 = 800 give -1 and 2; ListView clamps this to
    // pages 0 and 1.
    startIndex = CellIndexFrom(std::floor(StartIndexAt(p0)));
    endIndex = CellIndexFrom(std::floor(EndIndexAt(p1)));
}

void PageView::LayoutCell(Zemble::GameObject* cell, int index) {
    auto* rt = cell->GetComponent<Zemble::RectTransform>();
    if (!rt) return;
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({0.0f, 0.0f});
    rt->SetSizeDelta(pageSize);
    rt->SetPivot({0.5f, 0.5f});
    const float p = PageLength();
    // Simplifies to half the viewport plus `index` steps, measured from the content's low edge.
    const float along = 0.5f * (ViewLength() - p) + 0.5f * p + (p + spacing) * static_cast<float>(index);
    if (Vertical()) {
        rt->SetAnchoredPosition({0.5f * pageSize.x, along});
    } else {
        rt->SetAnchoredPosition({along, 0.5f * pageSize.y});
    }
}

// This is the scroll distance that centres the page, not its place in the content; ListView
// divides it by the scrollable length.
Zemble::Vector2 PageView::GetCellPositionAtIndex(int index) {
    const float at = (PageLength() + spacing) * static_cast<float>(index);
    return Vertical() ? Zemble::Vector2(0.0f, at) : Zemble::Vector2(at, 0.0f);
}

void PageView::UpdateCell(Zemble::GameObject* cell, int) {
    if (scaleRange <= 0.0f || !cell) return;
    auto* rt = cell->GetComponent<Zemble::RectTransform>();
    Zemble::RectTransform* view = ScrollView();
    if (!rt || !view) return;
    const float d = Vertical() ? std::fabs(RectTransformExtensions::GetWorldCenterY(*rt) - RectTransformExtensions::GetWorldCenterY(*view))
                               : std::fabs(RectTransformExtensions::GetWorldCenterX(*rt) - RectTransformExtensions::GetWorldCenterX(*view));
    // 1 at the centre, falling with distance but never below pageScale: at 0.7 and range 200, the
    // floor is reached about 86 units out.
    const float s = std::max(pageScale, 1.0f / (d / scaleRange + 1.0f));
    rt->SetLocalScale({s, s, s});
}

void PageView::UpdateSnapping() {
    if (!snapping) return;
    auto* scroll = ScrollRect();
    auto* content = ScrollContent();
    if (!scroll || !content || !ScrollView()) return;
    Zemble::Vector2 n = scroll->normalizedPosition();
    const float range = ContentLength() - ViewLength();
    const float step = PageLength() + spacing;
    if (step <= 0.0f) return;
    const float c = std::round((Vertical() ? n.y : n.x) * range / step);
    // The content is anchored at its centre, so scroll 0 lies at +range / 2. With range 880 and
    // step 220, a position of 0.3 rounds 1.2 to page 1 and targets 220.
    float target = 0.5f * range - step * c;
    Zemble::Vector2 anchored = content->anchoredPosition();
    const float current = Vertical() ? anchored.y : anchored.x;
    // Within this distance the content lands exactly on the target; otherwise it covers a fraction
    // per frame, capped at 1 so a long frame cannot overshoot.
    if (std::fabs(target - current) > snapSpeed * 0.03f) {
        const float t = std::clamp(Zemble::Time::deltaTime() * snapSpeed, 0.0f, 1.0f);
        target = current + (target - current) * t;
    }
    content->SetAnchoredPosition(Vertical() ? Zemble::Vector2(anchored.x, target) : Zemble::Vector2(target, anchored.y));
}

} // namespace Takrel
