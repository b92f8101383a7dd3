#include "platform/scroller/ReelScroller.h"

#include <algorithm>

#include "platform/engine/base/Errors.h"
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

std::string ReelScroller::KeyOf(const ReelCellView* prefab) {
    if (!prefab->cellIdentifier.empty()) return prefab->cellIdentifier;
    return "#" + std::to_string(prefab->GetInstanceID());
}

ReelCellView* ReelScroller::GetCellView(ReelCellView* cellPrefab) {
    if (!cellPrefab) throw Zemble::ArgumentNullException("cellPrefab");
    std::string key = KeyOf(cellPrefab);
    auto& pool = recycled_[key];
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
    if (view->cellIdentifier.empty()) view->cellIdentifier = key;
    clone->SetActive(true);
    return view;
}

void ReelScroller::Measure() {
    sizes_.clear();
    if (!delegate_) return;
    const int n = delegate_->GetNumberOfCells(this);
    for (int i = 0; i < n; ++i) sizes_.push_back(delegate_->GetCellViewSize(this, i));
}

float ReelScroller::CellStart(int dataIndex) const {
    float p = 0;
    for (int i = 0; i < dataIndex && i < static_cast<int>(sizes_.size()); ++i) p += sizes_[i] + spacing;
    return p;
}

float ReelScroller::ScrollSize() const {
    if (sizes_.empty()) return 0;
    float content = CellStart(static_cast<int>(sizes_.size()) - 1) + sizes_.back();
    return std::max(0.0f, content - ViewportSize());
}

float ReelScroller::NormalizedScrollPosition() const {
    float size = ScrollSize();
    return size > 0 ? scrollPosition / size : 0.0f;
}

void ReelScroller::SetScrollPosition(float position) {
    scrollPosition = std::clamp(position, 0.0f, ScrollSize());
    RefreshVisible(false);
    if (scrollerScrolled) scrollerScrolled(this, {NormalizedScrollPosition(), NormalizedScrollPosition()}, scrollPosition);
}

void ReelScroller::Recycle(ReelCellView* view) {
    if (cellViewWillRecycle) cellViewWillRecycle(view);
    view->active = false;
    view->gameObject()->SetActive(false);
    recycled_[view->cellIdentifier].push_back(view);
    if (cellViewVisibilityChanged) cellViewVisibilityChanged(view);
}

void ReelScroller::ReloadData() {
    Measure();
    scrollPosition = std::clamp(scrollPosition, 0.0f, ScrollSize());
    RefreshVisible(true);
}

void ReelScroller::RefreshVisible(bool rebuild) {
    if (!container_) return;
    const bool vertical = scrollDirection == ScrollDirectionEnum::Vertical;
    container_->SetAnchoredPosition(vertical ? Zemble::Vector2{0, scrollPosition} : Zemble::Vector2{-scrollPosition, 0});
    const float from = scrollPosition, to = scrollPosition + ViewportSize();
    int first = -1, last = -2;
    for (int i = 0; i < static_cast<int>(sizes_.size()); ++i) {
        const float start = CellStart(i), end = start + sizes_[i];
        if (end > from && start < to) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // Views that left the range (or all of them, on a rebuild) go back to their template's pool.
    std::vector<Zemble::Ref<ReelCellView>> keep;
    for (auto& ref : active_) {
        ReelCellView* v = ref.get();
        if (!v) continue;
        if (rebuild || v->dataIndex < first || v->dataIndex > last)
            Recycle(v);
        else
            keep.push_back(ref);
    }
    active_ = std::move(keep);
    if (!delegate_) return;
    for (int i = first; i >= 0 && i <= last; ++i) {
        bool shown = std::any_of(active_.begin(), active_.end(), [i](const Zemble::Ref<ReelCellView>& r) { return r && r->dataIndex == i; });
        if (shown) continue;
        ReelCellView* view = delegate_->GetCellView(this, i, i);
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
        if (cellViewVisibilityChanged) cellViewVisibilityChanged(view);
    }
}

void ReelScroller::RefreshActiveCellViews() {
    auto views = active_;
    for (auto& v : views)
        if (v) v->RefreshCellView();
}

void ReelScroller::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing, TweenType tweenType,
                                   float tweenTime, std::function<void()> jumpComplete, bool forceCalculateRange) {
    if (forceCalculateRange || sizes_.empty()) Measure();
    if (sizes_.empty()) {
        if (jumpComplete) jumpComplete();
        return;
    }
    dataIndex = std::clamp(dataIndex, 0, static_cast<int>(sizes_.size()) - 1);
    float target = CellStart(dataIndex) - scrollerOffset * ViewportSize() + cellOffset * sizes_[dataIndex];
    if (useSpacing && dataIndex > 0) target -= spacing;
    target = std::clamp(target, 0.0f, ScrollSize());
    if (tweenType == TweenType::immediate || tweenTime <= 0) {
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
    if (scrollerTweeningChanged) scrollerTweeningChanged(this, true);
}

void ReelScroller::Update() {
    if (!tweening_) return;
    tweenElapsed_ = std::min(tweenTime_, tweenElapsed_ + Zemble::Time::unscaledDeltaTime());
    const float t = tweenTime_ > 0 ? tweenElapsed_ / tweenTime_ : 1.0f;
    SetScrollPosition(tweenFrom_ + (tweenTo_ - tweenFrom_) * t);
    if (tweenElapsed_ < tweenTime_) return;
    tweening_ = false;
    if (scrollerTweeningChanged) scrollerTweeningChanged(this, false);
    auto done = std::move(jumpComplete_);
    jumpComplete_ = nullptr;
    if (done) done();
}

} // namespace Reel::Scrolling

ZEMBLE_REGISTER_COMPONENT(Reel::Scrolling::ReelCellView, ZEMBLE_FIELD(cellIdentifier))
ZEMBLE_REGISTER_COMPONENT(Reel::Scrolling::ReelScroller, ZEMBLE_FIELD(scrollPosition), ZEMBLE_FIELD(spacing), ZEMBLE_FIELD(scrollDirection))
