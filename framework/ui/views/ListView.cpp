#include "framework/ui/views/ListView.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "framework/assets/GameObjectPool.h"
#include "framework/core/LogSystem.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/Time.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ListView)

namespace Takrel {

namespace {
Logger& Log() {
    static Logger& logger = LogSystem::GetLogger("ListView");
    return logger;
}
} // namespace

ListView::ListView()
    // The scroll's listeners run from a snapshot: an earlier one may have destroyed the list.
    : scrollListener_([this, alive = Zemble::AliveCheck(this)](Zemble::Vector2 value) {
          if (alive) OnScrollRectValueChanged(value);
      }) {}

void ListView::Reload(std::function<void()> callback) {
    refreshSize = true;
    refreshData = true;
    refreshCallback = std::move(callback);
}

void ListView::JumpToIndex(int index, float offset, float speed) {
    jumpIndex = index;
    jumpOffset = offset;
    jumpSpeed = speed;
}

void ListView::OnBeginDrag(Zemble::EventSystems::PointerEventData&) { draging = true; }
void ListView::OnEndDrag(Zemble::EventSystems::PointerEventData&) { draging = false; }

std::vector<Zemble::GameObject*> ListView::ActiveCells() {
    std::sort(activeCells.begin(), activeCells.end(), [](const CellData& a, const CellData& b) { return a.Index < b.Index; });
    std::vector<Zemble::GameObject*> cells;
    cells.reserve(activeCells.size());
    for (const CellData& data : activeCells)
        if (Zemble::GameObject* cell = data.Cell.get()) cells.push_back(cell);
    return cells;
}

Zemble::UI::ScrollRect* ListView::ScrollRect() {
    if (!scrollRect) scrollRect = GetComponent<Zemble::UI::ScrollRect>();
    return scrollRect.get();
}
Zemble::RectTransform* ListView::ScrollContent() {
    auto* scroll = ScrollRect();
    return scroll ? scroll->content() : nullptr;
}
Zemble::RectTransform* ListView::ScrollView() {
    auto* scroll = ScrollRect();
    return scroll ? scroll->viewport() : nullptr;
}

void ListView::UpdateCell(Zemble::GameObject*, int) {}
void ListView::UpdateSnapping() {}

void ListView::OnEnable() {
    ScriptBehaviour::OnEnable();
    if (auto* scroll = ScrollRect(); scroll && !listening_) {
        scroll->onValueChanged.AddListener(scrollListener_);
        listening_ = true;
    }
}

void ListView::OnDisable() {
    if (auto* scroll = ScrollRect(); scroll && listening_) scroll->onValueChanged.RemoveListener(scrollListener_);
    listening_ = false;
    ScriptBehaviour::OnDisable();
}

void ListView::OnScrollRectValueChanged(Zemble::Vector2) { refreshActive = true; }

// The flag tests sit here so that an idle frame makes no further calls. Every step may call the
// scripts (the delegates, the scroll's listeners), which may destroy the list.
void ListView::Update() {
    Zemble::AliveCheck alive(this);
    if (refreshSize) DoRefreshSize();
    if (!alive) return;
    if (jumpIndex >= 0) {
        if (cellCount_ >= 1) UpdateJumping();
    } else if (!draging) {
        UpdateSnapping();
    }
    if (!alive) return;
    if (refreshData || refreshActive) DoRefresh();
}

void ListView::LateUpdate() {
    Zemble::AliveCheck alive(this);
    if (refreshSize) DoRefreshSize();
    if (!alive) return;
    if (jumpIndex >= 0 && jumpSpeed <= 0.0f && cellCount_ >= 1) UpdateJumping();
    if (!alive) return;
    if (refreshData || refreshActive) DoRefresh();
}

void ListView::DoRefreshSize() {
    if (!refreshSize) return;
    Zemble::AliveCheck alive(this);
    int count = 0;
    if (CellCountDel) {
        count = CellCountDel();
        if (!alive) return;
    } else {
        Log().Log(LogSeverity::Error, this, "The cell count delegate is not set; the list is empty.");
    }
    if (count > kMaxCellCount) {
        // Each cell's size is asked of the script and kept: a count past this would ask billions.
        Log().Log(LogSeverity::Error, this, "The cell count {0} is above the largest list ({1}); the list is empty.", count,
                  kMaxCellCount);
        count = 0;
    }
    cellCount_ = std::max(count, 0);
    Zemble::Vector2 size = CalculateContentSize(cellCount_);
    if (!alive) return;
    if (auto* view = ScrollView()) {
        Zemble::Rect rect = view->rect();
        size.x = std::max(size.x, rect.width);
        size.y = std::max(size.y, rect.height);
    }
    if (auto* content = ScrollContent()) {
        content->SetAnchorMin({0.5f, 0.5f});
        content->SetAnchorMax({0.5f, 0.5f});
        content->SetPivot({0.5f, 0.5f});
        content->SetSizeDelta(size);
    }
    refreshSize = false;
}

void ListView::UpdateJumping() {
    auto* scroll = ScrollRect();
    auto* content = ScrollContent();
    auto* view = ScrollView();
    if (!scroll || !content || !view) return;
    jumpIndex = std::clamp(jumpIndex, 0, cellCount_ - 1);
    Zemble::Vector2 position = GetCellPositionAtIndex(jumpIndex);
    Zemble::Rect contentRect = content->rect();
    Zemble::Rect viewRect = view->rect();
    float dw = contentRect.width - viewRect.width;
    float dh = contentRect.height - viewRect.height;
    Zemble::Vector2 current = scroll->normalizedPosition();
    float tx = dw > 0.0f ? (position.x + jumpOffset) / dw : current.x;
    float ty = current.y;
    if (dh > 0.0f) {
        float fraction = (position.y + jumpOffset) / dh;
        ty = VerticalPositionFromTop() ? 1.0f - fraction : fraction;
    }
    // Moving the scroll tells its listeners, which may destroy the list: the jump's own state is
    // settled first.
    if (jumpSpeed > 0.0f) {
        // Each component approaches its target at the jump speed, so a row moves along x, a
        // column along y; the axis without scroll distance has its target at the current value.
        const float step = jumpSpeed * Zemble::Time::deltaTime();
        auto approach = [step](float from, float to, bool& arrived) {
            const float distance = to - from;
            if (std::fabs(step) < std::fabs(distance)) {
                arrived = false;
                return from + (distance >= 0.0f ? step : -step);
            }
            return to;
        };
        bool arrived = true;
        const float nx = approach(current.x, tx, arrived);
        const float ny = approach(current.y, ty, arrived);
        if (!arrived) {
            scroll->SetNormalizedPosition({nx, ny});
            return;
        }
    }
    jumpIndex = -1;
    scroll->SetNormalizedPosition({tx, ty});
}

void ListView::DoRefresh() {
    if (refreshData) {
        Zemble::AliveCheck alive(this);
        RefreshData();
        if (!alive) return;
        // Taken before the call: the reload callback may reload again (with a callback of its
        // own) or destroy the list.
        std::function<void()> callback = std::exchange(refreshCallback, nullptr);
        refreshData = false;
        refreshActive = false;
        if (callback) callback();
    } else if (refreshActive) {
        RefreshActive();
        refreshActive = false;
    }
}

int ListView::CellIndexFrom(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void ListView::ClampedRange(int& start, int& end) {
    start = 0;
    end = 0;
    auto* scroll = ScrollRect();
    if (!scroll || !ScrollContent()) return;
    CalculateCurrentActiveCellRange(scroll->normalizedPosition(), start, end);
    start = std::clamp(start, 0, cellCount_);
    end = std::clamp(end, 0, cellCount_);
}

void ListView::GiveBack(const CellData& data) {
    // A destroyed cell has nothing left to give back.
    Zemble::GameObject* cell = data.Cell.get();
    if (!cell) return;
    if (RecycleCellDel) {
        RecycleCellDel(data.Index, cell);  // may destroy the list: the callers check
    } else {
        GameObjectPool::Instance().Free(cell, false);
    }
}

bool ListView::ForgetDeadCells() {
    const std::size_t before = activeCells.size();
    std::erase_if(activeCells, [](const CellData& data) { return !data.Cell; });
    return activeCells.size() != before;
}

bool ListView::AddCell(int index) {
    Zemble::GameObject* cell = nullptr;
    Zemble::AliveCheck alive(this);
    if (GetCellDel) {
        cell = GetCellDel(index);
        if (!alive) return false;
    } else {
        Log().Log(LogSeverity::Error, this, "The get cell delegate is not set; cell {0} is left out.", index);
        return false;
    }
    if (!cell) {
        Log().Log(LogSeverity::Error, this, "The get cell delegate gave no object for cell {0}; it is left out.", index);
        return false;
    }
    // A cell given back and asked for again is most often still under the content: the
    // re-parent would change nothing then.
    if (auto* content = ScrollContent(); content && cell->transform()->parent() != content) cell->transform()->SetParent(content, false);
    LayoutCell(cell, index);
    activeCells.push_back({cell, index});
    return true;
}

void ListView::RefreshData() {
    int start = 0;
    int end = 0;
    ClampedRange(start, end);
    // A give-back that throws leaves the cells not yet given back on the record, so the retry
    // on the next frame hands over each cell once.
    std::size_t given = 0;
    Zemble::AliveCheck alive(this);
    try {
        for (; given < activeCells.size(); ++given) {
            GiveBack(activeCells[given]);
            if (!alive) return;
        }
    } catch (...) {
        if (alive) activeCells.erase(activeCells.begin(), activeCells.begin() + static_cast<std::ptrdiff_t>(given));
        throw;
    }
    activeCells.clear();
    for (int i = start; i < end; ++i) {
        AddCell(i);
        if (!alive) return;
    }
    activeCellsStartIndex = start;
    activeCellsEndIndex = end;
    UpdateLiveCells();
}

void ListView::RefreshActive() {
    int start = 0;
    int end = 0;
    ClampedRange(start, end);
    // A destroyed cell's slot is asked for again.
    const bool lost = ForgetDeadCells();
    Zemble::AliveCheck alive(this);
    if (lost || start != activeCellsStartIndex || end != activeCellsEndIndex) ResetVisibleCells(start, end);
    if (!alive) return;
    UpdateLiveCells();
}

void ListView::UpdateLiveCells() {
    // By position: an update may destroy a cell (its own or another).
    for (std::size_t i = 0; i < activeCells.size(); ++i)
        if (Zemble::GameObject* cell = activeCells[i].Cell.get()) UpdateCell(cell, activeCells[i].Index);
}

void ListView::ResetVisibleCells(int start, int end) {
    // Scratch lists kept between calls: a scroll step allocates nothing once they are warm.
    std::vector<CellData>& leaving = leavingScratch_;
    leaving.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < activeCells.size(); ++i) {
        const CellData data = activeCells[i];
        if (data.Index >= start && data.Index < end) {
            activeCells[kept++] = data;
        } else {
            leaving.push_back(data);
        }
    }
    activeCells.resize(kept);
    Zemble::AliveCheck alive(this);
    for (const CellData& data : leaving) {
        if (Zemble::GameObject* cell = data.Cell.get()) {
            Zemble::Transform* t = cell->transform();
            t->SetLocalPosition(Zemble::Vector3::zero);
            t->SetLocalRotation(Zemble::Quaternion::identity);
            t->SetLocalScale(Zemble::Vector3::one);
        }
        GiveBack(data);
        if (!alive) return;
    }
    std::vector<char>& present = presentScratch_;
    present.assign(static_cast<std::size_t>(std::max(end - start, 0)), 0);
    for (const CellData& data : activeCells) present[static_cast<std::size_t>(data.Index - start)] = 1;
    for (int i = start; i < end; ++i) {
        if (present[static_cast<std::size_t>(i - start)]) continue;
        AddCell(i);
        if (!alive) return;
    }
    activeCellsStartIndex = start;
    activeCellsEndIndex = end;
}

} // namespace Takrel
