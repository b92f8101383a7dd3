/*
 * Feeds a recycling scroller from script callbacks. Awake registers this object as the scroller's
 * delegate, and the scroller then asks it for the cell count, sizes and views. A view comes from
 * the template and is filled by CellRefreshDel before it is returned; it also receives a closure
 * that can repeat the fill later. OnDestroy takes the registration back.
 */
#include "ui/ListViewSimpleDelegate.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/ListViewCell.h"

using Reel::Scrolling::ReelCellView;
using Reel::Scrolling::ReelScroller;

void ListViewSimpleDelegate::Awake() {
    scroller_ = GetComponent<ReelScroller>();
    if (scroller_) scroller_->SetDelegate(this);
    // Goes through the setter so that the RectTransform of the serialised template is cached as
    // well.
    SetCellPrefab(cellPrefab.get());
}

void ListViewSimpleDelegate::OnDestroy() {
    // Another delegate may have been set in the meantime, and that one must stay.
    if (scroller_ && scroller_->Delegate() == this) scroller_->SetDelegate(nullptr);
}

void ListViewSimpleDelegate::SetCellPrefab(ReelCellView* prefab) {
    cellPrefab = prefab;
    cellPrefabRect_ = prefab ? prefab->GetComponent<Zemble::RectTransform>() : nullptr;
}

int ListViewSimpleDelegate::GetNumberOfCells(ReelScroller*) { return NumberOfCellsDel ? NumberOfCellsDel() : 0; }

float ListViewSimpleDelegate::GetCellViewSize(ReelScroller* scroller, int dataIndex) {
    if (CellSizeDel) {
        try {
            return static_cast<float>(CellSizeDel(dataIndex));
        } catch (const std::exception& e) {
            Zemble::Debug::LogError(e.what());
        }
    }
    // Reached without a size callback or after it threw. A template of 200 by 80 then gives 200 in
    // a horizontal scroller and 80 in a vertical one.
    if (!cellPrefabRect_) return kFallbackSize;
    Zemble::Rect r = cellPrefabRect_->rect();
    const bool horizontal = scroller && scroller->scrollDirection == ReelScroller::ScrollDirectionEnum::Horizontal;
    return horizontal ? r.width : r.height;
}

ReelCellView* ListViewSimpleDelegate::GetCellView(ReelScroller* scroller, int dataIndex, int cellIndex) {
    if (!scroller) throw Zemble::ArgumentNullException("scroller");
    ReelCellView* view = scroller->GetCellView(cellPrefab.get());
    auto* cell = dynamic_cast<ListViewCell*>(view);
    if (!cell) throw Zemble::InvalidOperationException("The cell template of ListViewSimpleDelegate is not a ListViewCell.");
    Zemble::Ref<ListViewSimpleDelegate> self(this);
    Zemble::Ref<ListViewCell> target(cell);
    // Set anew on each request, because a recycled view may now stand for another index.
    // CellRefreshDel is read when the closure runs, so a callback replaced later takes effect.
    cell->refreshCell = [self, target, dataIndex, cellIndex] {
        if (!self || !target || !self->CellRefreshDel) return;
        try {
            self->CellRefreshDel(target.get(), dataIndex, cellIndex);
        } catch (const std::exception& e) {
            Zemble::Debug::LogError(e.what());
        }
    };
    if (CellRefreshDel) {
        try {
            CellRefreshDel(cell, dataIndex, cellIndex);
        } catch (const std::exception& e) {
            Zemble::Debug::LogError(e.what());
        }
    }
    return cell;
}

Zemble::GameObject* ListViewSimpleDelegate::CreateCell() {
    if (!cellPrefab) return nullptr;
    return static_cast<Zemble::GameObject*>(Zemble::Object::Instantiate(cellPrefab->gameObject()));
}

ZEMBLE_REGISTER_COMPONENT(ListViewSimpleDelegate, ZEMBLE_FIELD(cellPrefab))
