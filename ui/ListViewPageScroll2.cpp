/*
 * Pages a list view by drags, toggles and direct calls. A drag is measured against the position,
 * time and page noted at its start, and its end jumps in any case, back to the starting page when
 * the drag does not count. Jump sets nowPage, moves the list, updates the toggles if asked and
 * raises JumpToPageEvent, all in one call. Awake looks up both components and counts the toggles,
 * so it has to come before any jump.
 */
#include "ui/ListViewPageScroll2.h"

#include "framework/ui/views/ListView.h"
#include "framework/core/IntRange.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/ui/EventData.h"
#include "platform/ui/ScrollRect.h"
#include "ui/PageDrag.h"

void ListViewPageScroll2::Awake() {
    scrollRect_ = GetComponent<Zemble::UI::ScrollRect>();
    listView_ = GetComponent<Takrel::ListView>();
    pageCount = static_cast<int>(pageToggles.size());
    Zemble::Ref<ListViewPageScroll2> self(this);
    for (int i = 0; i < static_cast<int>(pageToggles.size()); ++i) {
        Zemble::UI::Toggle::ToggleEvent::Action listener = [self, i](bool on) {
            // Acts only on switching on; the toggle that goes off must not start a jump as well.
            if (on && self) self->JumpToPage(i);
        };
        toggleListeners_.push_back(listener);
        if (pageToggles[i]) pageToggles[i]->onValueChanged.AddListener(listener);
    }
}

bool ListViewPageScroll2::Horizontal() const { return scrollRect_ && scrollRect_->horizontal; }

int ListViewPageScroll2::GetCurrentPage() const {
    if (!scrollRect_) return 0;
    Zemble::Vector2 n = scrollRect_->normalizedPosition();
    // The vertical position is flipped to count from the other end: an n.y of 1 is passed on as 0,
    // and 0.25 as 0.75.
    return PageDrag::PageAt(Horizontal() ? n.x : 1 - n.y, pageCount);
}

void ListViewPageScroll2::OnBeginDrag(Zemble::EventSystems::PointerEventData& e) {
    dragStart_ = Horizontal() ? e.position.x : e.position.y;
    dragStartTime_ = Zemble::Time::realtimeSinceStartup();
    dragStartPage_ = GetCurrentPage();
}

void ListViewPageScroll2::OnEndDrag(Zemble::EventSystems::PointerEventData& e) {
    const float d = (Horizontal() ? e.position.x : e.position.y) - dragStart_;
    const float t = Zemble::Time::realtimeSinceStartup() - dragStartTime_;
    int target = dragStartPage_;
    if (PageDrag::Counts(d, t, touchDelta, touchSpeed)) target = PageDrag::Target(d, dragStartPage_, pageCount);
    JumpToPage(target);
}

void ListViewPageScroll2::SetToggleQuietly(int page) { PageDrag::SetToggleQuietly(pageToggles, toggleListeners_, page); }

// JumpToPage passes speed 1 and the two immediate variants pass -1. A page outside 0 to pageCount
// - 1 changes nothing and raises no event.
void ListViewPageScroll2::Jump(int page, float speed, bool toggle) {
    if (!listView_ || page < 0 || page >= pageCount) return;
    nowPage = page;
    // A first cell past the index range is past the list's end too: the list stops at its last cell.
    listView_->JumpToIndex(Takrel::SaturatingMul(page, pageCellNumber), 0, speed);
    if (toggle) SetToggleQuietly(page);
    JumpToPageEvent.Invoke();
}

// Drags and toggle listeners come through here, so withoutToggle applies to them; the immediate
// variants ignore that field.
void ListViewPageScroll2::JumpToPage(int page) { Jump(page, 1, !withoutToggle); }
void ListViewPageScroll2::JumpToPageImmidate(int page) { Jump(page, -1, true); }
void ListViewPageScroll2::JumpToPageImmidateWithoutToggle(int page) { Jump(page, -1, false); }

ZEMBLE_REGISTER_COMPONENT(ListViewPageScroll2, ZEMBLE_FIELD(pageToggles), ZEMBLE_FIELD(pageCellNumber), ZEMBLE_FIELD(touchDelta),
                          ZEMBLE_FIELD(touchSpeed), ZEMBLE_FIELD(withoutToggle))
