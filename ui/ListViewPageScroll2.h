/*
 * Declares a pager whose drag handlers, toggle listeners and public jump methods share one private
 * Jump. pageCount bounds the pages it accepts and pageCellNumber scales a page to a cell index.
 * The three drag fields are written by OnBeginDrag and read by OnEndDrag.
 */
#pragma once
// The pager of the UI framework's list view: drags snap to a page, toggles show and select it,
// and JumpToPageEvent is raised as soon as a jump is requested.
#include <vector>

#include "platform/engine/base/Event.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Toggle.h"

namespace Zemble::UI {
class ScrollRect;
}
namespace Takrel {
class ListView;
}

class ListViewPageScroll2 : public Zemble::ScriptBehaviour,
                            public Zemble::EventSystems::IBeginDragHandler,
                            public Zemble::EventSystems::IEndDragHandler {
    ZEMBLE_COMPONENT(ListViewPageScroll2, Zemble::ScriptBehaviour)
public:
    void JumpToPage(int page);
    void JumpToPageImmidate(int page);
    void JumpToPageImmidateWithoutToggle(int page);
    // The page last asked for, whereas GetCurrentPage works from the scroll position, so the two
    // can differ during a drag.
    int GetNowPage() const { return nowPage; }
    int GetCurrentPage() const;
    // A size below 1 is ignored and the former one kept.
    void SetPageCellNumBer(int n) {
        if (n > 0) pageCellNumber = n;
    }
    // Replaces the count Awake takes from the toggles; a value set before Awake is overwritten
    // there.
    void SetPageCount(int n) { pageCount = n; }
    void OnBeginDrag(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnEndDrag(Zemble::EventSystems::PointerEventData& eventData) override;

    std::vector<Zemble::Ref<Zemble::UI::Toggle>> pageToggles;
    int pageCellNumber = 5;
    float touchDelta = 75;
    float touchSpeed = 150;
    bool withoutToggle = false;
    Zemble::Event<> JumpToPageEvent;
    int pageCount = 0;
    int nowPage = 0;

protected:
    void Awake() override;

private:
    bool Horizontal() const;
    void SetToggleQuietly(int page);
    void Jump(int page, float speed, bool toggle);
    std::vector<Zemble::UI::Toggle::ToggleEvent::Action> toggleListeners_;
    Zemble::Ref<Zemble::UI::ScrollRect> scrollRect_;
    Zemble::Ref<Takrel::ListView> listView_;
    float dragStart_ = 0;
    float dragStartTime_ = 0;
    int dragStartPage_ = 0;
};
