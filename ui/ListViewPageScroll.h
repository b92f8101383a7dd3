#pragma once
// Turns a recycling scroller into a pager: a drag snaps to the previous, the same or the next
// page, a row of toggles shows and selects the page, and the scripts can jump to a page and
// hear when it was reached (once the scroll animation ends). A page is pageCellNumber cells.
#include <vector>

#include "platform/engine/base/Delegate.h"
#include "platform/engine/base/Event.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Toggle.h"

namespace Zemble::UI {
class ScrollRect;
}
namespace Reel::Scrolling {
class ReelScroller;
}

class ListViewPageScroll : public Zemble::ScriptBehaviour,
                           public Zemble::EventSystems::IBeginDragHandler,
                           public Zemble::EventSystems::IEndDragHandler {
    ZEMBLE_COMPONENT(ListViewPageScroll, Zemble::ScriptBehaviour)
public:
    using ChangeAction = Zemble::Delegate<bool(float distance)>;

    void JumpToPage(int page);
    void JumpToPageImmidate(int page);
    int GetNowPage() const { return nowPage; }
    int GetCurrentPage() const;
    void SetPageCellNumBer(int n) {
        if (n > 0) pageCellNumber = n;
    }
    void SetPageCount(int n) { pageCount = n; }
    void SetChangeAction(ChangeAction callback) { changeAction = std::move(callback); }
    void OnBeginDrag(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnEndDrag(Zemble::EventSystems::PointerEventData& eventData) override;

    std::vector<Zemble::Ref<Zemble::UI::Toggle>> pageToggles;
    int pageCellNumber = 5;
    float touchDelta = 75;
    float touchSpeed = 150;
    float duration = 0.2f;
    bool needCalcPage = true;
    Zemble::Event<> JumpToPageEvent;
    ChangeAction changeAction;
    int pageCount = 0;
    int nowPage = 0;

protected:
    void Awake() override;

private:
    bool Horizontal() const;
    void Jump(int page, bool animate);
    void Reached(int page);
    std::vector<Zemble::UI::Toggle::ToggleEvent::Action> toggleListeners_;
    Zemble::Ref<Zemble::UI::ScrollRect> scrollRect_;
    Zemble::Ref<Reel::Scrolling::ReelScroller> scroller_;
    float dragStart_ = 0;
    float dragStartTime_ = 0;
    int dragStartPage_ = 0;
};
