#pragma once
// Placed beside a recycling scroller: fills its cells from one cell template through script
// callbacks (count, size, refresh). Failing callbacks are logged and the list goes on.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/scroller/ReelScroller.h"
#include "ui/GameUIDelegates.h"

namespace Zemble {
class RectTransform;
}
class ListViewCell;

class ListViewSimpleDelegate : public Zemble::ScriptBehaviour, public Reel::Scrolling::IReelScrollerDelegate {
    ZEMBLE_COMPONENT(ListViewSimpleDelegate, Zemble::ScriptBehaviour)
public:
    using NumberOfCellsDelegate = ListViewSimpleDelegate_NumberOfCellsDelegate;
    using CellSizeDelegate = ListViewSimpleDelegate_CellSizeDelegate;
    using CellRefreshDelegate = ListViewSimpleDelegate_CellRefreshDelegate;
    static constexpr float kFallbackSize = 10;

    int GetNumberOfCells(Reel::Scrolling::ReelScroller* scroller) override;
    float GetCellViewSize(Reel::Scrolling::ReelScroller* scroller, int dataIndex) override;
    // A template that is not a ListViewCell raises InvalidOperationException.
    Reel::Scrolling::ReelCellView* GetCellView(Reel::Scrolling::ReelScroller* scroller, int dataIndex, int cellIndex) override;
    Zemble::GameObject* CreateCell();

    Reel::Scrolling::ReelCellView* CellPrefab() const { return cellPrefab.get(); }
    void SetCellPrefab(Reel::Scrolling::ReelCellView* prefab);

    Zemble::Ref<Reel::Scrolling::ReelCellView> cellPrefab;
    NumberOfCellsDelegate NumberOfCellsDel;
    CellSizeDelegate CellSizeDel;
    CellRefreshDelegate CellRefreshDel;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Zemble::Ref<Reel::Scrolling::ReelScroller> scroller_;
    Zemble::Ref<Zemble::RectTransform> cellPrefabRect_;
};
