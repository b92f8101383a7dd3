/*
 * Only the cells that overlap the viewport have views; the rest exist as entries in a list of
 * sizes. Measure fills that list from the delegate, and positions, scroll range and visibility are
 * computed from it, so it must be current before a refresh. ReloadData, SetScrollPosition and,
 * through the latter, jumps and tween steps end in RefreshVisible, which pools the views that left
 * and asks the delegate for the missing ones. The delegate is expected to get those from
 * GetCellView, which draws on the same pools.
 */
#include "platform/scroller/ReelScroller.h"

#include <algorithm>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace Reel::Scrolling {

void ReelScroller::Awake() {
    if (!GetComponent<Zemble::RectTransform>()) gameObject()->AddComponent<Zemble::RectTransform>();
    Zemble::GameObject* holder = Zemble::GameObject::Create("Container");
    auto* rt = holder->AddComponent<Zemble::RectTransform>();
    rt->SetParent(transform(), false);
    // Top-left corner of the viewport: cells are placed from there.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({0, 0});
    container_ = rt;
}

Zemble::RectTransform* ReelScroller::Container() const { return container_.get(); }

float ReelScroller::ViewportSize() const {
    auto* rt = GetComponent<Zemble::RectTransform>();
    if (!rt) return 0;
    Zemble::Rect r = rt->rect();
    return scrollDirection == ScrollDirectionEnum::Vertical ? r.height : r.width;
}

// Names the pool of a template. Templates sharing an identifier share a pool; one without an
// identifier gets a key from its instance ID.
std::string ReelScroller::KeyOf(const ReelCellView* prefab) {
    if (!prefab->cellIdentifier.empty()) return prefab->cellIdentifier;
    return "#" + std::to_string(prefab->GetInstanceID());
}

ReelCellView* ReelScroller::GetCellView(ReelCellView* cellPrefab) {
    if (!cellPrefab) throw Zemble::ArgumentNullException("cellPrefab");
    std::string key = KeyOf(cellPrefab);
    auto& pool = recycled_[key];
    // Pooled views may have been destroyed in the meantime; such dead references are dropped until
    // a live one turns up.
    while (!pool.empty()) {
        Zemble::Ref<ReelCellView> view = pool.back();
        pool.pop_back();
        if (view) {
            view->gameObject()->SetActive(true);
            return view.get();
        }
    }
    auto* clone = static_cast<Zemble::GameObject*>(Zemble::Object::Instantiate(cellPrefab->gameObject()));
    auto* view = static_cast<ReelCellView*>(clone->GetComponent(cellPrefab->GetType()));
    if (!view) throw Zemble::InvalidOperationException("the cell template has no cell view");
    // The clone carries its template's key from here on, because Recycle sees only the view and
    // files it by this identifier.
    if (view->cellIdentifier.empty()) view->cellIdentifier = key;
    clone->SetActive(true);
    return view;
}

// The delegate answers from the scripts, which may destroy this scroller or the delegate (which
// then clears itself): both are asked about again after each answer.
bool ReelScroller::Measure() {
    sizes_.clear();
    if (!delegate_) return true;
    Zemble::AliveCheck alive(this);
    const int n = delegate_->GetNumberOfCells(this);
    if (!alive) return false;
    // If the delegate goes away midway, the loop stops and the sizes gathered so far stay in use.
    for (int i = 0; i < n && delegate_; ++i) {
        const float size = delegate_->GetCellViewSize(this, i);
        if (!alive) return false;
        sizes_.push_back(size);
    }
    return true;
}

// Sums the sizes and gaps ahead of the cell: with sizes 100, 50, 80 and spacing 10, cell 2 starts
// at 170.
float ReelScroller::CellStart(int dataIndex) const {
    float p = 0;
    for (int i = 0; i < dataIndex && i < static_cast<int>(sizes_.size()); ++i) p += sizes_[i] + spacing;
    return p;
}

float ReelScroller::ScrollSize() const {
    if (sizes_.empty()) return 0;
    // The last cell has no gap after it. Continuing the sizes 100, 50, 80 with spacing 10, the
    // content is 170 + 80 = 250, and a viewport of 100 leaves a range of 150.
    float content = CellStart(static_cast<int>(sizes_.size()) - 1) + sizes_.back();
    return std::max(0.0f, content - ViewportSize());
}

float ReelScroller::NormalizedScrollPosition() const {
    float size = ScrollSize();
    return size > 0 ? scrollPosition / size : 0.0f;
}

void ReelScroller::SetScrollPosition(float position) {
    scrollPosition = std::clamp(position, 0.0f, ScrollSize());
    Zemble::AliveCheck alive(this);
    RefreshVisible(false);
    if (!alive) return;
    // The scripts' delegates are called from copies: they may replace themselves.
    if (auto scrolled = scrollerScrolled) scrolled(this, {NormalizedScrollPosition(), NormalizedScrollPosition()}, scrollPosition);
}

// Returns false only when a callback destroyed the scroller; the caller must then return without
// touching any member.
bool ReelScroller::Recycle(ReelCellView* view) {
    Zemble::AliveCheck alive(this);
    const Zemble::Ref<ReelCellView> kept(view);
    if (auto willRecycle = cellViewWillRecycle) willRecycle(view);
    if (!alive) return false;
    if (!kept) return true;  // the script destroyed the view instead
    view->active = false;
    view->gameObject()->SetActive(false);
    // The view is inactive and already pooled when the visibility callback runs.
    recycled_[view->cellIdentifier].push_back(view);
    if (auto changed = cellViewVisibilityChanged) changed(view);
    return static_cast<bool>(alive);
}

void ReelScroller::ReloadData() {
    if (!Measure()) return;
    // A reload may shorten the content, so the old position is pulled back into the new range.
    // Unlike SetScrollPosition, this doesn't raise scrollerScrolled.
    scrollPosition = std::clamp(scrollPosition, 0.0f, ScrollSize());
    RefreshVisible(true);
}

void ReelScroller::RefreshVisible(bool rebuild) {
    if (!container_) return;
    const bool vertical = scrollDirection == ScrollDirectionEnum::Vertical;
    // The container moves against the scroll: up for a vertical list, left for a horizontal one.
    container_->SetAnchoredPosition(vertical ? Zemble::Vector2{0, scrollPosition} : Zemble::Vector2{-scrollPosition, 0});
    const float from = scrollPosition, to = scrollPosition + ViewportSize();
    // These starting values form an empty range: if no cell is visible, every old view counts as
    // outside it and the filling loop never starts.
    int first = -1, last = -2;
    for (int i = 0; i < static_cast<int>(sizes_.size()); ++i) {
        const float start = CellStart(i), end = start + sizes_[i];
        // Strict comparisons leave out cells that only touch an edge. With cells of 100, no
        // spacing, position 100 and viewport 200, cells 1 and 2 are shown, but not 0 or 3.
        if (end > from && start < to) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // Views that left the range (or all of them, on a rebuild) go back to their template's pool.
    // The recycle and visibility callbacks and the delegate are the scripts': each may destroy
    // this scroller, the delegate or the view.
    Zemble::AliveCheck alive(this);
    std::vector<Zemble::Ref<ReelCellView>> keep;
    // Moved into a local list, so callbacks that reach active_ can't disturb this loop.
    const std::vector<Zemble::Ref<ReelCellView>> was = std::move(active_);
    active_.clear();
    for (const auto& ref : was) {
        ReelCellView* v = ref.get();
        if (!v) continue;
        if (rebuild || v->dataIndex < first || v->dataIndex > last) {
            if (!Recycle(v)) return;
        } else {
            keep.push_back(ref);
        }
    }
    active_ = std::move(keep);
    for (int i = first; i >= 0 && i <= last && delegate_; ++i) {
        bool shown = std::any_of(active_.begin(), active_.end(), [i](const Zemble::Ref<ReelCellView>& r) { return r && r->dataIndex == i; });
        if (shown) continue;
        ReelCellView* made = delegate_->GetCellView(this, i, i);
        if (!alive) return;
        const Zemble::Ref<ReelCellView> kept(made);
        ReelCellView* view = kept.get();
        // A null answer leaves the cell blank; the next refresh asks for it again.
        if (!view) continue;
        view->dataIndex = i;
        view->cellIndex = i;
        view->active = true;
        auto* rt = view->GetComponent<Zemble::RectTransform>();
        if (rt) {
            rt->SetParent(container_.get(), false);
            rt->SetAnchorMin({0, 1});
            rt->SetAnchorMax({0, 1});
            rt->SetPivot({0, 1});
            const float start = CellStart(i);
            rt->SetAnchoredPosition(vertical ? Zemble::Vector2{0, -start} : Zemble::Vector2{start, 0});
        }
        active_.push_back(view);
        if (auto changed = cellViewVisibilityChanged) changed(view);
        if (!alive) return;
    }
}

void ReelScroller::RefreshActiveCellViews() {
    // Iterates over a copy, since a cell's redraw may change the active list.
    auto views = active_;
    for (auto& v : views)
        if (v) v->RefreshCellView();
}

void ReelScroller::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing, TweenType tweenType,
                                   float tweenTime, std::function<void()> jumpComplete, bool forceCalculateRange) {
    if ((forceCalculateRange || sizes_.empty()) && !Measure()) return;
    if (sizes_.empty()) {
        if (jumpComplete) jumpComplete();
        return;
    }
    dataIndex = std::clamp(dataIndex, 0, static_cast<int>(sizes_.size()) - 1);
    // With sizes 100, 50, 80, spacing 10, viewport 100 and both offsets 0.5, cell 1 gives 110 - 50
    // + 25 = 85, and useSpacing lowers that to 75.
    float target = CellStart(dataIndex) - scrollerOffset * ViewportSize() + cellOffset * sizes_[dataIndex];
    if (useSpacing && dataIndex > 0) target -= spacing;
    target = std::clamp(target, 0.0f, ScrollSize());
    if (tweenType == TweenType::immediate || tweenTime <= 0) {
        // Ends a running tween, otherwise the next Update would move the position away again.
        tweening_ = false;
        SetScrollPosition(target);
        if (jumpComplete) jumpComplete();
        return;
    }
    tweening_ = true;
    tweenFrom_ = scrollPosition;
    tweenTo_ = target;
    tweenTime_ = tweenTime;
    tweenElapsed_ = 0;
    jumpComplete_ = std::move(jumpComplete);
    if (auto tweening = scrollerTweeningChanged) tweening(this, true);
}

void ReelScroller::Update() {
    if (!tweening_) return;
    // Capping at tweenTime_ makes the last step land exactly on the target, even after a long
    // frame.
    tweenElapsed_ = std::min(tweenTime_, tweenElapsed_ + Zemble::Time::unscaledDeltaTime());
    const float t = tweenTime_ > 0 ? tweenElapsed_ / tweenTime_ : 1.0f;
    // The scroll and tween callbacks are the scripts': they may destroy the scroller.
    Zemble::AliveCheck alive(this);
    SetScrollPosition(tweenFrom_ + (tweenTo_ - tweenFrom_) * t);
    if (!alive || tweenElapsed_ < tweenTime_) return;
    tweening_ = false;
    // Taken out of the member before any callback runs, so a listener or the completion itself can
    // start another jump without its callback being overwritten.
    auto done = std::move(jumpComplete_);
    jumpComplete_ = nullptr;
    if (auto tweening = scrollerTweeningChanged) tweening(this, false);
    if (!alive) return;
    if (done) done();
}

} // namespace Reel::Scrolling

ZEMBLE_REGISTER_COMPONENT(Reel::Scrolling::ReelCellView, ZEMBLE_FIELD(cellIdentifier))
ZEMBLE_REGISTER_COMPONENT(Reel::Scrolling::ReelScroller, ZEMBLE_FIELD(scrollPosition), ZEMBLE_FIELD(spacing), ZEMBLE_FIELD(scrollDirection))
