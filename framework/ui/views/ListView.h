#pragma once
// A scroll rect made into a virtualised list: only the cells whose slots meet the visible part
// of the content exist. The data lives outside; four delegates give the count, a cell object
// for an index, a cell's size and take a cell back. The layouts that derive from this class own
// the geometry; this class owns the refresh cycle (reloads, scrolling, jumps, snapping).
#include <functional>
#include <vector>

#include "framework/ui/views/ListViewDelegates.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIActions.h"

namespace Takrel {

class ListView : public Zemble::ScriptBehaviour,
                 public Zemble::EventSystems::IBeginDragHandler,
                 public Zemble::EventSystems::IEndDragHandler {
    ZEMBLE_COMPONENT(ListView, Zemble::ScriptBehaviour)
public:
    // A cell is the scripts' object: they may destroy it while the list still shows it, so
    // the record holds a handle and skips (then replaces) a cell that died.
    struct CellData {
        Zemble::Ref<Zemble::GameObject> Cell;
        int Index = 0;
    };
    using GetCellDelegate = ListView_GetCellDelegate;
    using CellCountDelegate = ListView_CellCountDelegate;
    using GetCellSizeDelegate = ListView_GetCellSizeDelegate;
    using RecycleCellDelegate = ListView_RecycleCellDelegate;

    ListView();

    // Recount, resize and rebuild at the next per-frame step, then call `callback` once.
    void Reload(std::function<void()> callback = nullptr);
    // A negative index cancels a pending jump; speed 0 or less jumps at once.
    void JumpToIndex(int index, float offset = 0.0f, float speed = -1.0f);

    void OnBeginDrag(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnEndDrag(Zemble::EventSystems::PointerEventData& eventData) override;

    int ActiveCellsStartIndex() const { return activeCellsStartIndex; }
    int ActiveCellsEndIndex() const { return activeCellsEndIndex; }
    bool IsJumping() const { return jumpIndex >= 0; }
    // The live cells, in ascending index (sorts the record in place).
    std::vector<Zemble::GameObject*> ActiveCells();
    // The most cells a list lays out; a larger count from the script empties the list.
    static constexpr int kMaxCellCount = 1000000;
    int CellCount() const { return cellCount_; }

    GetCellDelegate GetCellDel;
    CellCountDelegate CellCountDel;
    GetCellSizeDelegate GetCellSizeDel;
    RecycleCellDelegate RecycleCellDel;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    virtual Zemble::Vector2 CalculateContentSize(int cellCount) = 0;
    virtual void CalculateCurrentActiveCellRange(Zemble::Vector2 scrollPosition, int& startIndex, int& endIndex) = 0;
    virtual void LayoutCell(Zemble::GameObject* cell, int index) = 0;
    virtual Zemble::Vector2 GetCellPositionAtIndex(int index) = 0;
    virtual void UpdateCell(Zemble::GameObject* cell, int index);
    virtual void UpdateSnapping();
    // Where a vertical jump target counts from: true from the content's top edge (the grid's
    // rows run downwards), false from its bottom edge (linear and page views put cell 0 there).
    virtual bool VerticalPositionFromTop() const { return true; }

    Zemble::UI::ScrollRect* ScrollRect();
    Zemble::RectTransform* ScrollContent();
    Zemble::RectTransform* ScrollView();

    // A cell index from a computed position: NaN is 0 and values past int's range stop at its
    // ends, so degenerate sizes give a defined range instead of an undefined conversion.
    static int CellIndexFrom(double value);

    Zemble::Ref<Zemble::UI::ScrollRect> scrollRect;
    bool refreshSize = false;
    bool refreshData = false;
    std::function<void()> refreshCallback;
    bool refreshActive = false;
    int activeCellsStartIndex = 0;
    int activeCellsEndIndex = 0;
    std::vector<CellData> activeCells;
    bool draging = false;
    int jumpIndex = -1;
    float jumpOffset = 0.0f;
    float jumpSpeed = -1.0f;

private:
    void OnScrollRectValueChanged(Zemble::Vector2 value);
    void DoRefreshSize();
    void UpdateJumping();
    void DoRefresh();
    void RefreshData();
    void RefreshActive();
    void ResetVisibleCells(int start, int end);
    void ClampedRange(int& start, int& end);
    // Asks for, parents and lays out the cell of `index`; false (with an error) when none comes.
    bool AddCell(int index);
    void GiveBack(const CellData& data);
    // Drops the records of cells destroyed behind the list's back; true when there were any.
    bool ForgetDeadCells();
    void UpdateLiveCells();

    int cellCount_ = 0;
    std::vector<CellData> leavingScratch_;
    std::vector<char> presentScratch_;
    Zemble::Events::UIAction<Zemble::Vector2> scrollListener_;
    bool listening_ = false;
};

} // namespace Takrel
