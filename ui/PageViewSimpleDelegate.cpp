/*
 * Feeds a list view on the same object with pooled cells. Awake binds the list's count, get and
 * recycle callbacks to this component's methods, so the list drives the work and the script
 * delegates only fill or clean the cells it asks for. A standard exception from those two cell
 * scripts is logged, and the cell still travels on to the list or back to the pool. Apart from
 * that, the end of a drag can turn one page when the list is a paging view.
 */
#include "ui/PageViewSimpleDelegate.h"

#include "framework/assets/GameObjectPool.h"
#include "framework/ui/views/ListView.h"
#include "framework/ui/views/PageView.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/ScrollRect.h"

void PageViewSimpleDelegate::Awake() {
    listView_ = GetComponent<Takrel::ListView>();
    if (!listView_) return;
    listView_->CellCountDel = Takrel::ListView::CellCountDelegate::FromMember(this, &PageViewSimpleDelegate::CellCount);
    listView_->GetCellDel = Takrel::ListView::GetCellDelegate::FromMember(this, &PageViewSimpleDelegate::GetCell);
    listView_->RecycleCellDel = Takrel::ListView::RecycleCellDelegate::FromMember(this, &PageViewSimpleDelegate::RecycleCell);
}

// The list outlives this component when only the component goes: it takes back what it handed
// over (a delegate the scripts have set since is theirs and stays).
void PageViewSimpleDelegate::OnDestroy() {
    Takrel::ListView* list = listView_.get();
    if (!list) return;
    // FromMember builds a new delegate for the same object and method, so this comparison relies
    // on two such delegates being equal.
    if (list->CellCountDel == Takrel::ListView::CellCountDelegate::FromMember(this, &PageViewSimpleDelegate::CellCount))
        list->CellCountDel = nullptr;
    if (list->GetCellDel == Takrel::ListView::GetCellDelegate::FromMember(this, &PageViewSimpleDelegate::GetCell))
        list->GetCellDel = nullptr;
    if (list->RecycleCellDel == Takrel::ListView::RecycleCellDelegate::FromMember(this, &PageViewSimpleDelegate::RecycleCell))
        list->RecycleCellDel = nullptr;
    listView_ = nullptr;
}

Zemble::UI::ScrollRect* PageViewSimpleDelegate::scrollRect() {
    // Looked up on first use, and again on later calls while the reference is empty.
    if (!scrollRect_) scrollRect_ = GetComponent<Zemble::UI::ScrollRect>();
    return scrollRect_.get();
}

// Nothing is caught here, so a script error goes through to the list, unlike in the two cell
// callbacks.
int PageViewSimpleDelegate::CellCount() { return NumberOfCellsDel(); }

Zemble::GameObject* PageViewSimpleDelegate::GetCell(int index) {
    Zemble::GameObject* cell = Takrel::GameObjectPool::Instance().Spawn(cellPrefab.get(), nullptr);
    if (CellRefreshDel) {
        // The cell has already left the pool, so a failed refresh must not lose it: the list gets
        // it as far as it was filled.
        try {
            CellRefreshDel(index, cell);
        } catch (const std::exception& e) {
            Zemble::Debug::LogError(e.what());
        }
    }
    return cell;
}

void PageViewSimpleDelegate::RecycleCell(int index, Zemble::GameObject* cell) {
    // The recycle callback may destroy the cell rather than give it back.
    const Zemble::Ref<Zemble::GameObject> kept(cell);
    if (CellRecycleDel) {
        try {
            CellRecycleDel(index, cell);
        } catch (const std::exception& e) {
            Zemble::Debug::LogError(e.what());
        }
    }
    // Reached after a logged failure too, so a throwing script does not keep the cell out of the
    // pool.
    if (Zemble::GameObject* live = kept.get()) Takrel::GameObjectPool::Instance().Free(live, false);
}

void PageViewSimpleDelegate::OnEndDrag(Zemble::EventSystems::PointerEventData&) {
    if (!highSensitivity) return;
    // The cast gives null for a list view that does not page, and then a fling does nothing. A
    // jump already running is not replaced by another.
    auto* page = dynamic_cast<Takrel::PageView*>(listView_.get());
    if (!page || page->IsJumping() || !scrollRect()) return;
    const float vx = scrollRect()->velocity().x;
    // From middle page 3, a speed of 8 jumps to page 2 and -8 to page 4; exactly 5 or -5 does
    // nothing.
    if (vx > kFlingSpeed)
        page->JumpToIndex(page->ActiveCellsMiddleIndex() - 1, 0, 1);
    else if (vx < -kFlingSpeed)
        page->JumpToIndex(page->ActiveCellsMiddleIndex() + 1, 0, 1);
}

ZEMBLE_REGISTER_COMPONENT(PageViewSimpleDelegate, ZEMBLE_FIELD(cellPrefab), ZEMBLE_FIELD(highSensitivity))
