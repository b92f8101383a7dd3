#pragma once
// The recycling scroller and its cell view, with the scroller's notification callbacks.
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/math/Vector2.h"

namespace Reel::Scrolling {

class ReelScroller;

class ReelCellView : public Zemble::Behaviour {
    ZEMBLE_COMPONENT(ReelCellView, Zemble::Behaviour)
public:
    std::string cellIdentifier;
    int cellIndex = 0;
    int dataIndex = 0;
    bool active = false;
};

using CellViewVisibilityChangedDelegate = Zemble::NamedDelegate<struct CellViewVisibilityChangedTag, void(ReelCellView* cellView)>;
using CellViewWillRecycleDelegate = Zemble::NamedDelegate<struct CellViewWillRecycleTag, void(ReelCellView* cellView)>;
using ScrollerScrolledDelegate = Zemble::NamedDelegate<struct ScrollerScrolledTag, void(ReelScroller* scroller, Zemble::Vector2 val, float scrollPosition)>;
using ScrollerSnappedDelegate =
    Zemble::NamedDelegate<struct ScrollerSnappedTag, void(ReelScroller* scroller, int cellIndex, int dataIndex, ReelCellView* cellView)>;
using ScrollerScrollingChangedDelegate = Zemble::NamedDelegate<struct ScrollerScrollingChangedTag, void(ReelScroller* scroller, bool scrolling)>;
using ScrollerTweeningChangedDelegate = Zemble::NamedDelegate<struct ScrollerTweeningChangedTag, void(ReelScroller* scroller, bool tweening)>;

class ReelScroller : public Zemble::Behaviour {
    ZEMBLE_COMPONENT(ReelScroller, Zemble::Behaviour)
public:
    enum class TweenType { immediate = 0, linear = 1 };

    float scrollPosition = 0;
    float spacing = 0;
    CellViewVisibilityChangedDelegate cellViewVisibilityChanged;
    CellViewWillRecycleDelegate cellViewWillRecycle;
    ScrollerScrolledDelegate scrollerScrolled;
    ScrollerSnappedDelegate scrollerSnapped;
    ScrollerScrollingChangedDelegate scrollerScrollingChanged;
    ScrollerTweeningChangedDelegate scrollerTweeningChanged;
};

} // namespace Reel::Scrolling
