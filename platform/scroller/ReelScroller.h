#pragma once
// The recycling scroller and its cell view, with the scroller's notification callbacks.
//
// The scroller asks its data source for the number of cells, each cell's size along the scroll
// axis and a view for each visible cell; views that leave the visible range are kept per
// template and handed out again by GetCellView. The scroller's own rectangle is the viewport;
// the cells live in a container child that moves with the scroll position (0 = first cell at
// the viewport's top or left edge).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {
class RectTransform;
}

namespace Reel::Scrolling {

class ReelScroller;

class ReelCellView : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ReelCellView, Zemble::ScriptBehaviour)
public:
    // Redraws the view from its data (the scroller's RefreshActiveCellViews calls it).
    virtual void RefreshCellView() {}

    std::string cellIdentifier;
    int cellIndex = 0;
    int dataIndex = 0;
    bool active = false;
};

// What the scroller asks of its data.
class IReelScrollerDelegate {
public:
    virtual ~IReelScrollerDelegate() = default;
    virtual int GetNumberOfCells(ReelScroller* scroller) = 0;
    virtual float GetCellViewSize(ReelScroller* scroller, int dataIndex) = 0;
    virtual ReelCellView* GetCellView(ReelScroller* scroller, int dataIndex, int cellIndex) = 0;
};

using CellViewVisibilityChangedDelegate = Zemble::NamedDelegate<struct CellViewVisibilityChangedTag, void(ReelCellView* cellView)>;
using CellViewWillRecycleDelegate = Zemble::NamedDelegate<struct CellViewWillRecycleTag, void(ReelCellView* cellView)>;
using ScrollerScrolledDelegate = Zemble::NamedDelegate<struct ScrollerScrolledTag, void(ReelScroller* scroller, Zemble::Vector2 val, float scrollPosition)>;
using ScrollerSnappedDelegate =
    Zemble::NamedDelegate<struct ScrollerSnappedTag, void(ReelScroller* scroller, int cellIndex, int dataIndex, ReelCellView* cellView)>;
using ScrollerScrollingChangedDelegate = Zemble::NamedDelegate<struct ScrollerScrollingChangedTag, void(ReelScroller* scroller, bool scrolling)>;
using ScrollerTweeningChangedDelegate = Zemble::NamedDelegate<struct ScrollerTweeningChangedTag, void(ReelScroller* scroller, bool tweening)>;

class ReelScroller : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ReelScroller, Zemble::ScriptBehaviour)
public:
    enum class TweenType { immediate = 0, linear = 1 };
    enum class ScrollDirectionEnum { Vertical = 0, Horizontal = 1 };

    // The data source (not owned; it clears itself when it goes).
    IReelScrollerDelegate* Delegate() const { return delegate_; }
    void SetDelegate(IReelScrollerDelegate* source) { delegate_ = source; }

    // A recycled view of the template, or a new instance of it.
    ReelCellView* GetCellView(ReelCellView* cellPrefab);
    // Recounts, re-measures and re-fills the visible cells; keeps the position (clamped).
    void ReloadData();
    // Each visible view's RefreshCellView.
    void RefreshActiveCellViews();
    // Scrolls so that the cell of `dataIndex` sits at `scrollerOffset` (0..1 of the viewport)
    // with its own `cellOffset` (0..1 of the cell) there. With useSpacing the gap before the
    // cell is shown too. A linear tween moves over tweenTime seconds; jumpComplete runs once the
    // position is reached. forceCalculateRange re-measures the cells first.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                         TweenType tweenType = TweenType::immediate, float tweenTime = 0, std::function<void()> jumpComplete = nullptr,
                         bool forceCalculateRange = false);

    void SetScrollPosition(float position);
    // The furthest scroll position (content minus viewport, at least 0).
    float ScrollSize() const;
    // 0 at the first cell, 1 at the end.
    float NormalizedScrollPosition() const;
    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    bool IsTweening() const { return tweening_; }
    const std::vector<Zemble::Ref<ReelCellView>>& ActiveCellViews() const { return active_; }
    Zemble::RectTransform* Container() const;
    float ViewportSize() const;

    ScrollDirectionEnum scrollDirection = ScrollDirectionEnum::Vertical;
    float scrollPosition = 0;
    float spacing = 0;
    CellViewVisibilityChangedDelegate cellViewVisibilityChanged;
    CellViewWillRecycleDelegate cellViewWillRecycle;
    ScrollerScrolledDelegate scrollerScrolled;
    ScrollerSnappedDelegate scrollerSnapped;
    ScrollerScrollingChangedDelegate scrollerScrollingChanged;
    ScrollerTweeningChangedDelegate scrollerTweeningChanged;

protected:
    void Awake() override;
    void Update() override;

private:
    // False when a script's answer destroyed this scroller.
    bool Measure();
    void RefreshVisible(bool rebuild);
    bool Recycle(ReelCellView* view);
    float CellStart(int dataIndex) const;
    static std::string KeyOf(const ReelCellView* prefab);

    IReelScrollerDelegate* delegate_ = nullptr;
    Zemble::Ref<Zemble::RectTransform> container_;
    std::vector<float> sizes_;
    std::vector<Zemble::Ref<ReelCellView>> active_;
    std::map<std::string, std::vector<Zemble::Ref<ReelCellView>>> recycled_;
    bool tweening_ = false;
    float tweenFrom_ = 0;
    float tweenTo_ = 0;
    float tweenTime_ = 0;
    float tweenElapsed_ = 0;
    std::function<void()> jumpComplete_;
};

} // namespace Reel::Scrolling
