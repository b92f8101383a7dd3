/*
 * Snaps a scroller to whole pages. The start of a drag records position, time and page, and its
 * end turns distance and duration into a target page, which changeAction may refuse. Drags,
 * toggles and script calls all end in Jump, which sets nowPage at once, while the toggles and
 * JumpToPageEvent wait for the scroller's completion callback. Awake has to run first, since it
 * finds the scroller and takes pageCount from the toggles.
 */
#include "ui/ListViewPageScroll.h"

#include "framework/core/IntRange.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/scroller/ReelScroller.h"
#include "platform/ui/EventData.h"
#include "platform/ui/ScrollRect.h"
#include "ui/PageDrag.h"

using Reel::Scrolling::ReelScroller;

void ListViewPageScroll::Awake() {
    scrollRect_ = GetComponent<Zemble::UI::ScrollRect>();
    scroller_ = GetComponent<ReelScroller>();
    pageCount = static_cast<int>(pageToggles.size());
    Zemble::Ref<ListViewPageScroll> self(this);
    for (int i = 0; i < static_cast<int>(pageToggles.size()); ++i) {
        Zemble::UI::Toggle::ToggleEvent::Action listener = [self, i](bool on) {
            if (on && self) self->JumpToPage(i);
        };
        // Stored for an empty slot too, so that entry i of both lists belongs to page i when
        // SetToggleQuietly receives them.
        toggleListeners_.push_back(listener);
        if (pageToggles[i]) pageToggles[i]->onValueChanged.AddListener(listener);
    }
}

bool ListViewPageScroll::Horizontal() const {
    return scroller_ && scroller_->scrollDirection == ReelScroller::ScrollDirectionEnum::Horizontal;
}

int ListViewPageScroll::GetCurrentPage() const {
    const float p = scroller_ ? scroller_->NormalizedScrollPosition() : 0.0f;
    // With needCalcPage off, a position of 0.4 returns the page last jumped to, while 0 or 1 still
    // goes through PageAt.
    if (p > 0 && p < 1 && !needCalcPage) return nowPage;
    return PageDrag::PageAt(p, pageCount);
}

void ListViewPageScroll::OnBeginDrag(Zemble::EventSystems::PointerEventData& e) {
    dragStart_ = Horizontal() ? e.position.x : e.position.y;
    dragStartTime_ = Zemble::Time::realtimeSinceStartup();
    dragStartPage_ = GetCurrentPage();
}

void ListViewPageScroll::OnEndDrag(Zemble::EventSystems::PointerEventData& e) {
    const float d = (Horizontal() ? e.position.x : e.position.y) - dragStart_;
    const float t = Zemble::Time::realtimeSinceStartup() - dragStartTime_;
    // A drag that does not count, or that changeAction refuses, scrolls back to the page it began
    // on.
    int target = dragStartPage_;
    if (PageDrag::Counts(d, t, touchDelta, touchSpeed)) {
        target = PageDrag::Target(d, dragStartPage_, pageCount);
        if (changeAction) {
            // Called from a copy: the script may replace the action while it runs, or close
            // the pager, which ends the drag here.
            Zemble::AliveCheck alive(this);
            ChangeAction action = changeAction;
            const bool allowed = action(d);
            if (!alive) return;
            if (!allowed) target = dragStartPage_;
        }
    }
    JumpToPage(target);
}

void ListViewPageScroll::JumpToPage(int page) { Jump(page, true); }
void ListViewPageScroll::JumpToPageImmidate(int page) { Jump(page, false); }

void ListViewPageScroll::Jump(int page, bool animate) {
    if (!scroller_ || page < 0 || page >= pageCount) return;
    // Set before the scroll starts, so GetNowPage names the target while the animation still runs.
    // The page then begins at cell page * pageCellNumber: page 3 with 5 cells a page starts at
    // cell 15.
    nowPage = page;
    // A first cell past the index range is past the list's end too: the scroller stops at its last cell.
    const int first = Takrel::SaturatingMul(page, pageCellNumber);
    Zemble::Ref<ListViewPageScroll> self(this);
    // The page is captured, because a later jump may have changed nowPage by the time this one
    // completes.
    auto done = [self, page] {
        if (self) self->Reached(page);
    };
    if (animate)
        scroller_->JumpToDataIndex(first, 0, 0, false, ReelScroller::TweenType::linear, duration, done, true);
    else
        scroller_->JumpToDataIndex(first, 0, 0, true, ReelScroller::TweenType::immediate, 0, done);
}

void ListViewPageScroll::Reached(int page) {
    if (!pageToggles.empty()) PageDrag::SetToggleQuietly(pageToggles, toggleListeners_, page);
    JumpToPageEvent.Invoke();
}

ZEMBLE_REGISTER_COMPONENT(ListViewPageScroll, ZEMBLE_FIELD(pageToggles), ZEMBLE_FIELD(pageCellNumber), ZEMBLE_FIELD(touchDelta),
                          ZEMBLE_FIELD(touchSpeed), ZEMBLE_FIELD(duration), ZEMBLE_FIELD(needCalcPage))
